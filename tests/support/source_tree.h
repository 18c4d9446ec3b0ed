// Where the tests find the files of the tree they were built from (golden pictures, the tour's
// key script, corpora). Only tests/support/source_tree.cpp knows the checkout's path, so every
// other test object compiles to the same bytes in any checkout and comes from the shared
// compiler cache.
#pragma once
#include <string>

// The path of a file of the source tree, given from its top ("tests/golden/x.png").
std::string SourcePath(const std::string& fromTop);
