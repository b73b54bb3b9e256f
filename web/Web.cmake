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

# The window in a page: SDL2 built by web/build-sdl2.sh (emcmake, Debian's source package), Dear ImGui and
# its SDL2 and OpenGL 3 backends compiled from Debian's source package, WebGL2 for OpenGL ES 3.0.
if(QV_BUILD_DESKTOP)
    set(QV_WEB_SDL2 "${CMAKE_SOURCE_DIR}/build/web-sdl2" CACHE PATH "SDL2 built for the browser")
    if(NOT EXISTS "${QV_WEB_SDL2}/lib/libSDL2.a")
        message(FATAL_ERROR "no SDL2 in ${QV_WEB_SDL2}: run web/build-sdl2.sh ${QV_WEB_SOURCES} ${QV_WEB_SDL2}")
    endif()
    add_library(SDL2::SDL2 INTERFACE IMPORTED)
    target_include_directories(SDL2::SDL2 SYSTEM INTERFACE "${QV_WEB_SDL2}/include/SDL2")
    target_link_libraries(SDL2::SDL2 INTERFACE "${QV_WEB_SDL2}/lib/libSDL2.a")
    # SDL2's audio resumes the page's audio context through emscripten's JavaScript helpers (a file, so no
    # shell sees their `$`).
    target_link_options(SDL2::SDL2 INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl2-js-deps.json")
    add_library(OpenGL::GL INTERFACE IMPORTED)
    add_library(PkgConfig::GIO INTERFACE IMPORTED)  # no session bus in a page (DbusNotifier)

    if(NOT EXISTS "/usr/include/stb/stb_image_write.h")
        message(FATAL_ERROR "/usr/include/stb is missing: install libstb-dev")
    endif()
    file(CREATE_LINK "/usr/include/stb" "${_qv_web_include}/stb" SYMBOLIC)
    file(GLOB _qv_imgui_dir LIST_DIRECTORIES true "${QV_WEB_SOURCES}/imgui-*")
    set(_qv_imgui_sources imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp
                          backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp)
    list(TRANSFORM _qv_imgui_sources PREPEND "${_qv_imgui_dir}/")
    # Dear ImGui keeps its own copies of stb's rectangle packer and font rasteriser; the screenshot's PNG
    # writer is stb's, compiled here once.
    add_library(qv_web_imgui STATIC ${_qv_imgui_sources} "${CMAKE_SOURCE_DIR}/web/StbImageWrite.c")
    target_include_directories(qv_web_imgui SYSTEM PUBLIC "${_qv_imgui_dir}" "${_qv_web_include}/stb")
    target_compile_definitions(qv_web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
    target_link_libraries(qv_web_imgui PUBLIC SDL2::SDL2)
    target_compile_options(qv_web_imgui PRIVATE -w)
    add_library(PkgConfig::IMGUI ALIAS qv_web_imgui)

    # The fonts the page loads: Noto Sans CJK SC cut down to the text catalogue's characters.
    file(GLOB _qv_texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/texts/*.json")
    set(QV_WEB_FONTS "${CMAKE_BINARY_DIR}/web-fonts")
    add_custom_command(
        OUTPUT "${QV_WEB_FONTS}/NotoSansCJKsc-Regular-subset.otf" "${QV_WEB_FONTS}/NotoSansCJKsc-Bold-subset.otf"
        COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/web/subset-fonts.py" "${CMAKE_SOURCE_DIR}/content/texts"
                "${QV_WEB_FONTS}"
        DEPENDS ${_qv_texts} "${CMAKE_SOURCE_DIR}/web/subset-fonts.py"
        COMMENT "Cutting the fonts down to the text catalogue's characters")
    add_custom_target(qv_web_fonts DEPENDS "${QV_WEB_FONTS}/NotoSansCJKsc-Regular-subset.otf"
                                           "${QV_WEB_FONTS}/NotoSansCJKsc-Bold-subset.otf")
endif()

# The page: quivanta.html with its script, its wasm and its data (the content and the fonts, preloaded into
# the page's file system at the paths the native game reads).
function(qv_web_page target)
    target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/web/WebFrameDriver.cpp")
    target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/web")
    set_target_properties(${target} PROPERTIES SUFFIX ".html"
                          LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html;${CMAKE_SOURCE_DIR}/web/WebSave.js")
    add_dependencies(${target} qv_web_fonts)
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -lidbfs.js -sMINIFY_HTML=0
        "SHELL:-sEXPORTED_RUNTIME_METHODS=ccall,FS"
        "SHELL:-sEXPORTED_FUNCTIONS=_main,_qv_web_view_centre,_qv_web_frame_time,_qv_web_frame_cpu,_qv_web_showing"
        "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
        "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/WebSave.js"
        "SHELL:--preload-file ${QV_CONTENT_DIR}@${QV_CONTENT_DIR}"
        "SHELL:--preload-file ${QV_WEB_FONTS}@/fonts")
endfunction()
