# The browser build (emcc): the libraries that are compiled or header-only here stand where the native
# build finds Debian's. QV_WEB_SOURCES is the folder web/fetch-sources.sh filled (SQLite's amalgamation,
# SDL2 and Dear ImGui from Debian's source packages).
set(QV_WEB_SOURCES "${CMAKE_SOURCE_DIR}/build/web-src" CACHE PATH "Debian source packages for the browser build")
if(NOT EXISTS "${QV_WEB_SOURCES}/sqlite-amalg/sqlite3.c")
    message(FATAL_ERROR "no SQLite amalgamation in ${QV_WEB_SOURCES}: run web/fetch-sources.sh ${QV_WEB_SOURCES}")
endif()

enable_language(C)

# Exceptions are part of the game's error handling (content faults, settings, the console's errors).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sFETCH=1)

# Header-only libraries from Debian, seen through a folder of their own: putting /usr/include itself on
# the path would mix the system's C library headers into the browser's.
set(_qv_web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${_qv_web_include}")
foreach(_dir nlohmann fmt CLI fast_float)
    if(NOT EXISTS "/usr/include/${_dir}")
        message(FATAL_ERROR "/usr/include/${_dir} is missing: install the native build's packages first")
    endif()
    file(CREATE_LINK "/usr/include/${_dir}" "${_qv_web_include}/${_dir}" SYMBOLIC)
endforeach()

add_library(qv_web_headers INTERFACE)
target_include_directories(qv_web_headers SYSTEM INTERFACE "${_qv_web_include}")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_link_libraries(nlohmann_json::nlohmann_json INTERFACE qv_web_headers)
add_library(fmt::fmt INTERFACE IMPORTED)
target_link_libraries(fmt::fmt INTERFACE qv_web_headers)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_link_libraries(CLI11::CLI11 INTERFACE qv_web_headers)
add_library(qv_fast_float INTERFACE)
target_link_libraries(qv_fast_float INTERFACE qv_web_headers)
# No worker threads in the browser: service events come through the main thread's dispatcher.
add_library(Threads::Threads INTERFACE IMPORTED)

# SQLite without threads; the save logs ahead as natively, its index kept in memory (exclusive locking),
# since a browser file system has no shared memory. The file's format is the same as the native save's.
add_library(qv_web_sqlite STATIC "${QV_WEB_SOURCES}/sqlite-amalg/sqlite3.c")
target_include_directories(qv_web_sqlite SYSTEM PUBLIC "${QV_WEB_SOURCES}/sqlite-amalg")
target_compile_definitions(qv_web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                                 SQLITE_DEFAULT_LOCKING_MODE=1 SQLITE_DQS=0)
target_compile_options(qv_web_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS qv_web_sqlite)

# zlib (the save codes) from Debian's source package; find_package(ZLIB) then finds this target.
file(GLOB _qv_zlib_dir LIST_DIRECTORIES true "${QV_WEB_SOURCES}/zlib-*")
set(_qv_zlib_sources adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c
                     inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c)
list(TRANSFORM _qv_zlib_sources PREPEND "${_qv_zlib_dir}/")
add_library(qv_web_zlib STATIC ${_qv_zlib_sources})
target_include_directories(qv_web_zlib SYSTEM PUBLIC "${_qv_zlib_dir}")
target_compile_options(qv_web_zlib PRIVATE -w)
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
target_link_libraries(ZLIB::ZLIB INTERFACE qv_web_zlib)
set(ZLIB_INCLUDE_DIR "${_qv_zlib_dir}" CACHE PATH "" FORCE)
set(ZLIB_LIBRARY qv_web_zlib CACHE STRING "" FORCE)
