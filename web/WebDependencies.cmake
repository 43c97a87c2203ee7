# The browser build's libraries, as the same targets and variables the desktop build finds:
# the static wasm libraries that tools/web_deps.sh builds into BRIGHTYARD_WEB_SYSROOT, and
# Debian's header-only libraries (glm, nlohmann-json, rapidjson, spdlog with fmt, stb).
if(NOT BRIGHTYARD_WEB_SYSROOT OR NOT EXISTS "${BRIGHTYARD_WEB_SYSROOT}/lib/libSDL2.a")
  message(FATAL_ERROR "BRIGHTYARD_WEB_SYSROOT must name the folder tools/web_deps.sh prints")
endif()
set(sysroot "${BRIGHTYARD_WEB_SYSROOT}")

# Emscripten 3.1.6's C++ library lacks <coroutine>, std::bit_cast and floating-point
# to_chars/from_chars; web/compat fills them in ahead of the library's own headers. Clang finds
# the coroutine types through std::experimental and says so, which is expected here.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The host's header-only libraries, each through a link of its own: /usr/include as a whole
# would bring the host's C library into the wasm build.
set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
foreach(folder glm nlohmann rapidjson spdlog fmt stb)
  if(NOT IS_DIRECTORY "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: run tools/setup.sh")
  endif()
  if(NOT EXISTS "${host_headers}/${folder}")
    file(CREATE_LINK "/usr/include/${folder}" "${host_headers}/${folder}" SYMBOLIC)
  endif()
endforeach()

function(brightyard_web_target name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBRARIES;DEFINITIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBRARIES}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINITIONS}")
endfunction()

brightyard_web_target(glm::glm INCLUDES "${host_headers}")
brightyard_web_target(nlohmann_json::nlohmann_json INCLUDES "${host_headers}")
brightyard_web_target(spdlog::spdlog INCLUDES "${host_headers}"
  DEFINITIONS "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
brightyard_web_target(SDL2::SDL2 INCLUDES "${sysroot}/include/SDL2;${sysroot}/include"
  LIBRARIES "${sysroot}/lib/libSDL2.a")
# WebGL2 comes with emscripten; web/compat/epoxy/gl.h points the renderer's include at it.
brightyard_web_target(PkgConfig::EPOXY)
brightyard_web_target(PkgConfig::BULLET INCLUDES "${sysroot}/include/bullet"
  LIBRARIES "${sysroot}/lib/libBulletSoftBody.a;${sysroot}/lib/libBulletDynamics.a;${sysroot}/lib/libBulletCollision.a;${sysroot}/lib/libLinearMath.a")
brightyard_web_target(meshoptimizer::meshoptimizer INCLUDES "${sysroot}/include"
  LIBRARIES "${sysroot}/lib/libmeshoptimizer.a")
set(RECAST_LIB "${sysroot}/lib/libRecast.a")
set(DETOUR_LIB "${sysroot}/lib/libDetour.a")
set(DETOUR_CROWD_LIB "${sysroot}/lib/libDetourCrowd.a")
set(RECAST_INCLUDE "${sysroot}/include/recastnavigation")
set(STB_INCLUDE "${host_headers}/stb")
# tinygltf is one header straight in /usr/include: linked into a folder of its own.
if(NOT EXISTS "/usr/include/tiny_gltf.h")
  message(FATAL_ERROR "/usr/include/tiny_gltf.h is missing: run tools/setup.sh")
endif()
file(MAKE_DIRECTORY "${host_headers}/tinygltf")
if(NOT EXISTS "${host_headers}/tinygltf/tiny_gltf.h")
  file(CREATE_LINK "/usr/include/tiny_gltf.h" "${host_headers}/tinygltf/tiny_gltf.h" SYMBOLIC)
endif()
set(TINYGLTF_INCLUDE "${host_headers}/tinygltf")
