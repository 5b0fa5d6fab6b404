#pragma once

// One electronic business card in the vCard text format, filling a note: named by the card's
// full name, with "FullName", "Email", "Organization", "Telephone" (the preferred one first),
// "Address", "AIM" and the whole card in "RawData".
//
// Folded lines (a line end followed by one space or tab) are joined before the card is read.
// Only the first card of a text is read, and only upper-case property names are recognised.
// Double quotes enclose quoted stretches; an apostrophe is an ordinary character.
//
// A plain value; For changes the note where notes may be changed.

#include <map>
#include <string>
#include <string_view>

namespace plx {

class Node;

class VCard {
public:
    explicit VCard(std::string text);
    virtual ~VCard();

    virtual std::string FullName() const;
    virtual void For(Node* note);
    // "BEGIN" holds exactly "VCARD".
    virtual bool IsValid() const;
    virtual std::string EMail() const;
    virtual std::string Org() const;
    virtual std::string Telephone() const;
    virtual std::string HomeTelephone() const;
    virtual std::string Address() const;
    virtual std::string AIM() const;
    virtual std::string ABUID() const;

    std::string const& Text() const { return text_; }
    // The text with folded lines joined (RFC 6350, section 3.2).
    static std::string Unfold(std::string_view text);

    static constexpr char const* kKeyAttributes =
        "FullName;Organization;Address;Telephone;Email;URL;";

private:
    std::string Lookup(std::string const& left) const;
    // The value of the first field, in the order of the left parts, whose left part holds
    // every one of the texts.
    std::string FirstHolding(std::initializer_list<std::string_view> texts) const;

    std::string text_;
    std::map<std::string, std::string> fields_;
};

}  // namespace plx
