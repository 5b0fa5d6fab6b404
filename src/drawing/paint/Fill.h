#pragma once

// A named picture laid over an area as a texture: the map's background, a note's body, a
// container's interior. The picture is a JPEG file found by name in the user's fill folder, else
// in the built-in one; the name comes from a document and never reaches outside those folders.
//
// A fill does not stretch its picture: it cuts a piece of the target's size from the picture's
// top left corner (twice the size for targets under 512 x 350, shown at half scale) and draws it
// into the target, so the texture keeps its scale. The last piece is kept for targets of the
// same size. Callers set the context's opacity for a translucent fill.
//
// Main thread only; each drawing policy keeps its own table of fills (Fills).

#include <QImage>

#include <map>
#include <memory>
#include <string>

#include "graphics/SRect.h"

namespace plx {

class DC;

class Fill {
public:
    // Loads the picture; without one (empty name, no such file, not a JPEG) it draws nothing.
    explicit Fill(std::string name);
    virtual ~Fill();
    Fill(Fill const&) = delete;
    Fill& operator=(Fill const&) = delete;

    virtual void Draw(DC* dc, SRect const& target);
    virtual std::string Name() const { return name_; }

    bool HasPicture() const { return source_ != nullptr; }
    // The rectangle the kept piece was cut for (origin (-1, -1), no size, before the first),
    // and how many pieces have been cut.
    SRect const& PieceRect() const { return pieceRect_; }
    QImage const* Piece() const { return piece_.get(); }
    int PiecesCut() const { return piecesCut_; }

private:
    std::string name_;
    std::unique_ptr<QImage> source_;
    std::unique_ptr<QImage> piece_;
    SRect pieceRect_{-1, -1, -1, -1};
    int piecesCut_ = 0;
};

class Fills {
public:
    using Table = std::map<std::string, std::unique_ptr<Fill>>;

    Fills() = default;
    virtual ~Fills();
    Fills(Fills const&) = delete;
    Fills& operator=(Fills const&) = delete;

    // A table with the same names, each fill loaded anew; the caller owns it.
    virtual std::unique_ptr<Fills> Clone() const;
    // The fill of the name, made and kept when there is none; never null.
    virtual Fill* Get(std::string const& name);
    virtual void Draw(DC* dc, std::string const& name, SRect const& target);

    Table::const_iterator begin() const { return fills_.begin(); }
    Table::const_iterator end() const { return fills_.end(); }
    size_t size() const { return fills_.size(); }

private:
    Table fills_;
};

}  // namespace plx
