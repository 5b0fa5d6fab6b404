#pragma once

// The order in which notes are put back after their remembered elder siblings when several come
// back at once: a note whose elder is one of them goes after that elder has been put back. Put
// back in list order instead, a note placed after its elder is parted from it when the elder
// itself moves afterwards.

#include <cstddef>
#include <vector>

namespace plx {

class Node;

// Indices into `notes` (parallel to `elders`), every note after the note that is its elder.
// Each index once; elders that are not among the notes impose nothing.
std::vector<std::size_t> ElderFirstOrder(std::vector<Node*> const& notes,
                                         std::vector<Node*> const& elders);

}  // namespace plx
