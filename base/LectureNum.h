#pragma once
// The numbered text of a base (.num): one entry number to a line, read in slices on threads.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace quorix {

// The numbers of `octets` (after any mark), one to a line, CR LF, LF or CR line ends: exactly
// nbItems of them, each from 0 to nbart - 1, then nothing but line ends. False otherwise. On
// success `items` holds them in order and `frequences` (nbart counts) how often each occurs.
// The text is cut after line feeds into slices of at least tailleTranche bytes, one a thread.
// When `avance` is given, it is called on the calling thread, every few hundredths of a second
// while the slices are read, with the share done (0 to 1, never decreasing): a window's gauge
// can move and repaint from it.
bool LitNombresNum(std::string_view octets, int32_t nbart, int32_t nbItems, std::vector<int32_t>& items,
                   std::vector<int32_t>& frequences, int64_t tailleTranche = int64_t(4) << 20,
                   const std::function<void(double part)>& avance = {});

}  // namespace quorix
