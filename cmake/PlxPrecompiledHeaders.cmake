# Headers parsed once per program rather than once per source file. Only headers from outside the
# project belong here: a project header in this list would rebuild every source file it reaches
# whenever it changes. Turn off with -DPLX_PRECOMPILE_HEADERS=OFF to check that every file
# includes what it uses.

option(PLX_PRECOMPILE_HEADERS "Precompile the standard library, ICU, Qt and GoogleTest headers" ON)

# What most sources reach through the project's own headers counts as much as what they include
# themselves: <random>, <deque> and <unordered_set> come in through the model's headers nearly
# everywhere, and <future> in a third of the tests.
set(PLX_PCH_STD
    <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstddef> <cstdint>
    <cstring> <deque> <filesystem> <fstream> <functional> <future> <iomanip> <limits> <list> <map>
    <memory> <mutex> <optional> <ostream> <random> <set> <shared_mutex> <span> <sstream> <string>
    <string_view> <thread> <unordered_map> <unordered_set> <utility> <variant> <vector>)
set(PLX_PCH_ICU <unicode/locid.h> <unicode/unistr.h>)
# The regular expressions of the logic: a sixth of each library source that reaches them.
set(PLX_PCH_BOOST <boost/regex.hpp>)
set(PLX_PCH_QT
    <QtCore/QAbstractItemModel> <QtCore/QObject> <QtCore/QString> <QtCore/QStringList>
    <QtGui/QMouseEvent> <QtGui/QPainter> <QtGui/QPainterPath> <QtGui/QTextLayout>
    <QtWidgets/QApplication> <QtWidgets/QMainWindow> <QtWidgets/QWidget>)
set(PLX_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)
# The interface tests click and type through QTest, and many keep their files in a temporary folder.
set(PLX_PCH_QTEST <QtCore/QDir> <QtCore/QTemporaryDir> <QtTest/QTest>)
set(PLX_PCH_BENCH <benchmark/benchmark.h>)

# clang refuses a precompiled header whose headers carry other times than it recorded, as they do
# when ccache hands one over from another checkout; without the times it compares their sizes.
if(PLX_PRECOMPILE_HEADERS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# plx_precompile(target HEADERS...): gives target its own precompiled header.
function(plx_precompile target)
  if(PLX_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# plx_precompile_shared(target from): target reuses the header precompiled for from, which must be
# compiled with the same flags (same libraries linked, same definitions).
function(plx_precompile_shared target from)
  if(PLX_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# plx_precompile_carrier(name HEADERS...): an object library of one empty source that carries a
# precompiled header for other targets to reuse (plx_precompile_shared), where no library of their
# own is there to hold it. Give it the libraries and options of the targets that reuse it.
function(plx_precompile_carrier name)
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp
       CONTENT "// Carries a precompiled header for other targets.\n")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  plx_precompile(${name} ${ARGN})
endfunction()
