# Compiler warnings for the whole tree. BEAM_WERROR turns them into errors
# (`make test`, hence CI); off by default so that a newer compiler's new
# warnings cannot break a user's build.
option(BEAM_WERROR "Treat compiler warnings as errors" OFF)

if(MSVC)
  add_compile_options(/W4 /permissive- /utf-8)
  if(BEAM_WERROR)
    add_compile_options(/WX)
  endif()
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wpedantic)
  if(BEAM_WERROR)
    add_compile_options(-Werror)
  endif()
else()
  message(WARNING "No warning options known for ${CMAKE_CXX_COMPILER_ID}")
endif()
