#pragma once

// A short byte string kept at once zero-terminated and length-prefixed (at most 255 bytes), for
// fixed-size text fields such as those of the sibling document format. Sizes count bytes; a cut
// may fall inside a UTF-8 sequence.

#include <string>

namespace plx {

class PString {
public:
    PString();
    // Takes the bytes up to the first zero byte, at most 255; then, when max >= 1, Truncate(max).
    PString(const char* text, int max = 0);
    PString(const std::string& text, int max = 0);
    // Takes a length-prefixed string (length byte and bytes); then, when max >= 1, Truncate(max).
    PString(const unsigned char* pascal, int max = 0);
    PString(const PString& other);
    virtual ~PString();

    virtual PString& operator=(const PString& other);
    virtual PString& operator=(const char* text);
    virtual PString& operator=(const std::string& text);
    virtual PString& operator=(const unsigned char* pascal);

    virtual bool operator==(const PString& other) const;
    virtual bool operator==(const char* text) const;
    virtual bool operator==(const unsigned char* pascal) const;
    virtual bool operator!=(const PString& other) const;
    virtual bool operator!=(const char* text) const;
    virtual bool operator!=(const unsigned char* pascal) const;

    // Rebuilds the length-prefixed form from the zero-terminated one and returns it.
    virtual const unsigned char* CtoPstr();
    // Rebuilds the zero-terminated form from the length-prefixed one and returns it.
    virtual const char* PtoCstr();
    virtual const unsigned char* p_str() const;
    virtual const char* c_str() const;
    virtual bool empty() const;
    // Limits n to 1..256; a string of n bytes or more keeps n - 1, so that the length-prefixed
    // form fits in n bytes.
    virtual void Truncate(int n);
    // Makes the text safe as a menu item title: empty becomes "...", a leading "-" and every
    // "!", "(", "/", ";", "<", "^" and carriage return become spaces.
    virtual void RemoveSpecialMenuCharacters();
    virtual int size() const;
    virtual int length() const;
    // When size > 0, first Truncate(size) (this string is shortened too); then copies the
    // length byte and the bytes to destination.
    virtual void CopyTo(unsigned char* destination, int size);

    // Sets the zero-terminated form from text (up to its first zero byte, at most 255 bytes).
    void assign(const char* text);

private:
    void assignBytes(const char* bytes, size_t count);
    void assignPascal(const unsigned char* pascal);
    void rebuildPascal();
    void rebuildC();

    char c_[256];
    unsigned char p_[256];
};

}  // namespace plx
