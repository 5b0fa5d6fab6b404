#include "import/ImportTextReaders.h"

#include <utility>

namespace plx {

namespace {

ImportTextReaders::Readers& Installed() {
    static ImportTextReaders::Readers readers;
    return readers;
}

}  // namespace

ImportTextReaders::Readers const& ImportTextReaders::Get() { return Installed(); }

ImportTextReaders::Readers ImportTextReaders::Install(Readers readers) {
    return std::exchange(Installed(), std::move(readers));
}

}  // namespace plx
