#pragma once
#include <optional>
#include <string>

// The CJK font file of the interface, found through fontconfig: the Kai-style LXGW WenKai, or
// the small WenQuanYi Micro Hei as a fallback. Nothing when neither is installed.
std::optional<std::string> FindInterfaceFont();
