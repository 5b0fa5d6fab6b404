/*
 * Keeps one process-wide list of import messages; each function locks the same mutex before
 * touching it, and readers get a copy.
 */
#include "import/ImportErrors.h"

#include <mutex>

namespace plx {

namespace {

std::mutex& ReportsMutex() {
    static std::mutex mutex;
    return mutex;
}
// Created on first use; callers must hold ReportsMutex() while they use the reference.
std::vector<ImportErrors::Report>& AllReports() {
    static std::vector<ImportErrors::Report> reports;
    return reports;
}

}  // namespace

void ImportErrors::Add(Hypertext const* document, std::string const& message) {
    std::lock_guard<std::mutex> hold(ReportsMutex());
    AllReports().push_back({document, message});
}

std::vector<ImportErrors::Report> ImportErrors::Reports() {
    std::lock_guard<std::mutex> hold(ReportsMutex());
    return AllReports();
}

void ImportErrors::Clear() {
    std::lock_guard<std::mutex> hold(ReportsMutex());
    AllReports().clear();
}

}  // namespace plx
