# The browser build, configured by scripts/web with emscripten's toolchain: the game alone
# (no tests, benchmarks or harness), on the libraries scripts/web built for wasm into
# XUANMING_WEB_PREFIX, with the content and the two Chinese fonts packed into xuanming.data.
set(XUANMING_WEB_PREFIX "" CACHE PATH "where scripts/web installed the wasm libraries")
set(XUANMING_WEB_FONTS "/usr/share/fonts/truetype/arphic/ukai.ttc;/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
    CACHE STRING "the font files packed into the page (scripts/web passes a cut title font)")
if(NOT EXISTS "${XUANMING_WEB_PREFIX}/include/SDL2/SDL.h")
    message(FATAL_ERROR "XUANMING_WEB_PREFIX must name the libraries scripts/web built")
endif()
set(web_dir "${CMAKE_CURRENT_LIST_DIR}")

# Threads are on (the start loads content, fonts and pictures on threads of their own), so
# every object is built for shared memory. Debian's emscripten comes with libc++ 13, which
# lacks the ranges algorithms, floating-point to_chars and from_chars, bit_cast, jthread and
# <coroutine>: compat/ fills them in for this build alone.
add_compile_options(-pthread -fexceptions
    "SHELL:-isystem ${web_dir}/compat"
    "SHELL:-include ${web_dir}/compat/libcxx13.h")
add_link_options(-pthread -fexceptions)

set(web_include "${XUANMING_WEB_PREFIX}/include")
set(web_lib "${XUANMING_WEB_PREFIX}/lib")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${web_include}")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${web_include}/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
    "${web_lib}/libSDL2_ttf.a" "${web_lib}/libharfbuzz.a" "${web_lib}/libfreetype.a"
    "${web_lib}/libSDL2.a")
add_library(PkgConfig::SDL2_IMAGE INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_IMAGE INTERFACE "${web_lib}/libSDL2_image.a")
# No fontconfig in a browser: the fonts are the packed files.
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)

# The page finds its content where the data file unpacks it.
set(XUANMING_CONTENT_DIR "/content")
add_subdirectory(src)

set(packed "--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
foreach(font IN LISTS XUANMING_WEB_FONTS)
    get_filename_component(name "${font}" NAME)
    string(APPEND packed " --preload-file ${font}@/fonts/${name}")
endforeach()
set_target_properties(xuanming PROPERTIES SUFFIX ".html"
    LINK_DEPENDS "${web_dir}/shell.html;${web_dir}/storage.js")
target_link_options(xuanming PRIVATE
    "SHELL:${packed}"
    "SHELL:--shell-file ${web_dir}/shell.html"
    "SHELL:--pre-js ${web_dir}/storage.js"
    -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['ccall']"
    # SDL's audio and timers call emscripten's JavaScript helpers listed there (its own
    # SDL port asks for the same).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/sdl_library_functions.json"
    # The frame loop stays a loop: each frame gives the browser its turn (emscripten_sleep).
    -sASYNCIFY
    -sASYNCIFY_STACK_SIZE=65536
    # Enough workers for every thread the game runs at once, made before main starts:
    # a thread started later would wait for the main thread, which may be waiting for it.
    -sPTHREAD_POOL_SIZE=12
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sMAXIMUM_MEMORY=1073741824
    -sDEFAULT_PTHREAD_STACK_SIZE=1048576
    -sENVIRONMENT=web,worker
    -sEXIT_RUNTIME=0
    -sMINIFY_HTML=0
    -Wno-pthreads-mem-growth)
