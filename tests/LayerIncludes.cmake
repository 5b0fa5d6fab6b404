# Fails when a source file under FOLDER includes a header of this program that does not match
# ALLOWED (a regular expression over the include path, e.g. "^platform/"): layers include
# downward only. Run by CTest as a script: cmake -DFOLDER=... -DALLOWED=... -P LayerIncludes.cmake
file(GLOB_RECURSE files "${FOLDER}/*.h" "${FOLDER}/*.cpp")
set(found "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
    # Headers without a folder are generated next to the build (PlxBuildConfig.h).
    if(header MATCHES "/" AND NOT header MATCHES "${ALLOWED}")
      file(RELATIVE_PATH name "${FOLDER}" "${file}")
      list(APPEND found "  ${name}: ${header}")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" report)
  message(FATAL_ERROR "includes from a higher layer under ${FOLDER}:\n${report}")
endif()
