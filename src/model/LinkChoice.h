#pragma once

// STAND-IN: replaced by QuarnewellFacade
// Which of a note's links a reader follows: the shortest text link at a text offset, or the first
// basic link, each for the word the reader chose. Until the facet that weighs links and their
// guards is built, both answer null, unless a chooser is installed (tests).

#include <functional>
#include <string>

namespace plx {

class Link;
class Node;

class LinkChoice {
public:
    using TextChooser = std::function<Link*(Node const*, long offset, std::string const& word)>;
    using PlainChooser = std::function<Link*(Node const*, std::string const& word)>;
    // Empty functions go back to answering null. Not synchronised: install before links are
    // followed.
    static void Install(TextChooser text, PlainChooser plain);

    static Link* ShortestTextLinkAt(Node const* note, long offset, std::string const& word);
    static Link* FirstBasicLink(Node const* note, std::string const& word);
};

}  // namespace plx
