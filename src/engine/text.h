#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Where the first byte of `text` that does not start a well-formed UTF-8 character lies, or
// std::string_view::npos when all of it is UTF-8 (overlong forms and surrogates are not).
size_t InvalidUtf8At(std::string_view text);

// Outside text (a data field, a script word) made fit for one line of a message: control bytes
// and bytes that are not UTF-8 are written as \xNN, and text longer than `maxBytes` is cut at a
// character boundary and marked with "…" and its full length.
std::string Printable(std::string_view text, size_t maxBytes = 80);
