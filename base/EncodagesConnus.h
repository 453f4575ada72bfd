#pragma once
// The one set of encoding names: what the detector answers, what the transcoder accepts and
// what the default encodings list offers. Plain C++ so that the tool programs share it.

#include <array>
#include <string_view>

namespace quorix {

inline constexpr std::array<std::string_view, 24> kEncodagesConnus = {
    "UTF-8",        "UTF-16LE",     "UTF-16BE",     "ISO-8859-1",   "ISO-8859-2",   "ISO-8859-5",
    "ISO-8859-7",   "ISO-8859-9",   "ISO-8859-15",  "WINDOWS-1250", "WINDOWS-1251", "WINDOWS-1252",
    "WINDOWS-1253", "WINDOWS-1254", "WINDOWS-1255", "WINDOWS-1256", "KOI8-R",       "MACINTOSH",
    "IBM850",       "SHIFT_JIS",    "EUC-JP",       "GB18030",      "BIG5",         "EUC-KR",
};

}  // namespace quorix
