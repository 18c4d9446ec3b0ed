// Outside text quoted back in a one-line message (a script's words, command-line arguments): a
// binary file or a huge word must not reach the terminal as it is.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Control bytes, DEL, bytes that are not part of a well-formed UTF-8 character and the bytes of
// characters that show nothing (a byte-order mark, zero-width and direction marks) become \xNN
// (a backslash becomes \\); after maxCharacters characters the text is cut and ends in "...".
std::string PrintableExcerpt(std::string_view text, size_t maxCharacters = 40);
