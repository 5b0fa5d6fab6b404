#pragma once

// One bibliographic record in the RIS tagged format ("TY  - JOUR" lines up to "ER"), written into
// a note's reference attributes by Set. Import fetches a note's record from a reference manager
// when the note's "URL" points into one ("bookends:").
//
// The reference manager is asked through an installable Source: nothing here builds or runs a
// script. The source is handed the identifier (only when it is letters and digits), whether RTF
// is wanted and the format name, all as data. No source is installed on this system, so Import
// answers false and changes nothing; an empty answer of a source never empties a note's text.
//
// Threads: Import may run on any thread (the document's network queue): it asks the source with
// no lock held, then changes the note under the document's model lock, and only the final
// selection goes to the main queue. A Ref itself is a plain value.

#include <map>
#include <memory>
#include <string>

#include "foundation/SetList.h"

namespace plx {

class Node;

class Ref {
public:
    // A reference manager that answers for a reference identifier: the formatted reference (as
    // plain text, or as RTF when asked) in the named format, or the RIS record for the format
    // "RIS". An empty answer means it has none. Called on the importing thread.
    class Source {
    public:
        virtual ~Source() = default;
        virtual std::string Reference(std::string const& identifier, bool rtfWanted,
                                      std::string const& format) = 0;
    };
    // What one question asks of the source.
    struct Query {
        std::string identifier;
        bool rtfWanted = false;
        std::string format;
    };

    Ref() = default;
    explicit Ref(std::string text);
    virtual ~Ref();

    virtual void Set(Node* note) const;
    virtual bool FromBookends(Node* note);
    virtual bool IsValid() const { return valid_; }
    virtual void clear();
    virtual std::string Type() const { return Lookup("TY"); }
    virtual std::string Authors() const { return authors_.ToString(";"); }
    virtual std::string Author2() const { return Lookup("A2"); }
    virtual std::string Author3() const { return Lookup("A3"); }
    virtual std::string Author4() const { return Lookup("A4"); }
    virtual std::string Title() const { return Lookup("T1"); }
    virtual std::string ArticleTitle() const { return Lookup("TI"); }
    virtual std::string BookTitle() const;
    virtual std::string Year() const { return Lookup("PY"); }
    virtual std::string City() const { return Lookup("CY"); }
    virtual std::string Publisher() const { return Lookup("PB"); }
    virtual std::string Keywords() const { return keywords_.ToString(";"); }
    virtual std::string CallNumber() const { return Lookup("CN"); }
    virtual std::string Edition() const { return Lookup("ET"); }
    virtual std::string URL() const { return Lookup("UR"); }
    virtual std::string Volume() const { return Lookup("VL"); }
    virtual std::string AccessDate() const { return Lookup("Y2"); }
    virtual std::string ISBN() const { return Lookup("SN"); }
    virtual std::string DOI() const { return Lookup("DO"); }
    virtual std::string Journal() const { return Lookup("JA"); }
    virtual std::string Issue() const { return Lookup("IS"); }
    virtual std::string Pages() const { return Lookup("SP"); }
    // A tag line: an upper-case letter, a letter or digit, two spaces, at least five bytes.
    virtual bool IsValidRIS(std::string const& line) const;
    virtual std::string GetTag(std::string const& line) const { return line.substr(0, 2); }
    // From the seventh byte on, trimmed.
    virtual std::string GetValue(std::string const& line) const;
    virtual bool IsEndTag(std::string const& tag) const { return tag == "ER"; }
    virtual std::string Lookup(std::string const& tag) const;
    // The note's "URL" after its last "/"; empty without one.
    virtual std::string GetBookendsID(Node* note) const;
    // One line: up to a line feed or carriage return, which is consumed with one white-space
    // byte after it.
    virtual std::string Get(std::istream& stream) const;
    virtual Query ReferenceScript(std::string const& identifier, bool rtfWanted,
                                  std::string const& format) const;
    // The installed source's answer; empty without a source or for an identifier that is not
    // letters and digits.
    virtual std::string AskBookends(Query const& query) const;
    void Parse();

    std::string const& Text() const { return text_; }

    // Brings a note's reference from the reference manager (see above); any thread.
    static bool Import(Node* note);
    // Installs the source asked from now on; null for none. Any thread.
    static void InstallSource(std::shared_ptr<Source> source);
    static std::shared_ptr<Source> InstalledSource();
    static bool IsIdentifier(std::string const& text);

private:
    std::string text_;
    bool valid_ = false;
    SetList keywords_;
    SetList authors_;
    std::map<std::string, std::string> fields_;
};

}  // namespace plx
