#pragma once

// A small document built in memory that shows most kinds of content: user attributes, an
// adornment, notes with many appearance settings, a separator, two containers with nested notes,
// an agent, a prototype and a note that inherits from it, text and web links, a document-wide
// default, document preferences and two stamps. The application opens it, untitled, from the
// Help menu; it is an ordinary document that can be shown, edited and saved.
//
// It carries no account details of any service, and its web link goes to the reserved example
// domain.
//
// Main thread (it makes a new document; nothing else sees it until it is returned).

#include <memory>
#include <string>

namespace plx {

class Hypertext;

class SampleHypertext {
public:
    // The address of the sample's web link.
    static constexpr char kWebAddress[] = "https://www.example.com/";

    // `flag` chooses the adornment's colour (green, else red); `message` becomes its name.
    static std::unique_ptr<Hypertext> Make(bool flag, std::string const& message);
};

}  // namespace plx
