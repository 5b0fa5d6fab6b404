/*
 * Writes paths as "file" elements under one "files" element, and reads XML back through a
 * short-lived XMLReader, either as the texts of the root's children or as a whole tree.
 */
#include "document/XMLFileListFormat.h"

#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "document/XMLWriter.h"

namespace plx {

std::string XMLFileListFormat::WriteFiles(std::vector<std::string> const& paths) const {
    XMLWriter writer;
    writer.Open("files");
    writer.EndTag(false);
    for (std::string const& path : paths) {
        writer.Open("file");
        writer.EndTag(true);
        writer.Put(XMLWriter::ToXML(path));
        writer.Close("file");
    }
    writer.Close("files");
    return writer.Result();
}

std::vector<std::string> XMLFileListFormat::ReadFiles(std::string const& xml) const {
    XMLReader reader;
    // The result is not tested, so after a failed parse the elements read up to then are still
    // listed.
    reader.Parse(xml);
    std::vector<std::string> texts;
    XMLItem const* root = reader.GetRoot();
    if (!root) return texts;
    for (XMLItem const* item = root->Son(); item; item = item->Brother())
        texts.push_back(item->Text());
    return texts;
}

FileListFormat::Tree XMLFileListFormat::ReadTree(std::string const& xml) const {
    XMLReader reader;
    Tree tree;
    tree.complete = reader.Parse(xml);
    if (!tree.complete) tree.error = reader.ErrorMessage();
    // Release ends the reader's ownership; otherwise its destructor would delete the tree. After a
    // failed parse the root may be partial or null.
    tree.root.reset(reader.Release());
    return tree;
}

}  // namespace plx
