// The demonstration tour that both programs carry: a key movie in the movie file's format,
// compiled at build time from the key script resources/tour.keys (tools/movie_compiler.cpp).
#pragma once
#include <cstddef>

extern const unsigned char kTourMovie[];
extern const size_t kTourMovieSize;
