# zel_em_lotes(<out> <name> <root> <mode> <sources...>): a library's or a test program's files
# compiled a few at a time.
#
# A compile is mostly Qt's (and in a test, GoogleTest's) headers: three quarters of a test file's.
# Compiled up to eight to a unit, the headers are read once for the unit. cmake/lotes.py makes the
# units; <mode> says how a file goes into its unit:
#
# FONTES: each source as it stands, one after the other.
# TESTES: each test file inside a namespace of its own, with its includes taken out to the unit's
#   top (each header guards itself, so the include inside the namespace then adds nothing).
#
# Two files share a unit only when no name either declares for itself (a helper of its anonymous
# namespace, a file static, a using-declaration, a function it defines) meets a name of the other
# or of the project headers the other includes: such a meeting is either a redefinition or an
# overload the compiler would choose between without a word. Files that would reach the files
# after them (a using-directive at file scope) or need a build step or setting of their own (a Qt
# class of their own, a specialisation, a main, a compile definition of their own) stay alone.
# Each file's macros are undefined after it.
#
# <out> receives the units and the files compiled alone (headers and forms too, for moc and uic).
# The units are written under the build folder and name the files by their path below <root>,
# which is on the include path: a checkout in another folder writes the same units, and the
# compiler cache serves it.
#
# An edit of a source or a project header runs the configuration again, as the units follow what
# the files declare; ZEL_LOTES=OFF compiles each file alone, for a long session of edits.
set(ZEL_LOTE_TAMANHO 8 CACHE STRING "Source files compiled in one unit at most")
find_package(Python3 COMPONENTS Interpreter)
if(ZEL_LOTES AND NOT Python3_Interpreter_FOUND)
  message(STATUS "No Python 3: each source compiles alone")
endif()
# The interpreter itself, not a launcher in front of it (pyenv's shims take half a second a call,
# and a configuration calls it once a target).
if(Python3_Interpreter_FOUND AND NOT ZEL_PYTHON)
  execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print(sys.executable)"
                  OUTPUT_VARIABLE ZEL_PYTHON OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(ZEL_PYTHON "${ZEL_PYTHON}" CACHE INTERNAL "")
endif()

function(zel_em_lotes out nome raiz modo)
  if(NOT ZEL_LOTES OR NOT ZEL_PYTHON)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(arquivos)
  set(sozinhos)
  foreach(f ${ARGN})
    get_source_file_property(definicoes "${f}" COMPILE_DEFINITIONS)
    if(definicoes)
      list(APPEND sozinhos "${f}")
    else()
      list(APPEND arquivos "${f}")
    endif()
  endforeach()
  set(raizes --inclui ${raiz})
  if(modo STREQUAL "TESTES")
    list(APPEND raizes --inclui ${CMAKE_SOURCE_DIR}/src)
  endif()
  execute_process(
    COMMAND ${ZEL_PYTHON} ${CMAKE_SOURCE_DIR}/cmake/lotes.py --modo ${modo} --nome ${nome} --raiz ${raiz}
            --saida ${CMAKE_CURRENT_BINARY_DIR}/lotes --tamanho ${ZEL_LOTE_TAMANHO} ${raizes}
            --guarda ${CMAKE_BINARY_DIR}/lotes-lidos.pickle -- ${arquivos}
    OUTPUT_VARIABLE linhas ERROR_VARIABLE erro RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake/lotes.py (${nome}): ${erro}")
  endif()
  string(REPLACE "\n" ";" linhas "${linhas}")
  set(unidades)
  foreach(linha ${linhas})
    if(linha MATCHES "^unidade (.+)$")
      # A class of a file's anonymous namespace as a base or member of a class of the file, which
      # GCC warns of outside the main file only: within a unit each file is an included one.
      set_source_files_properties("${CMAKE_MATCH_1}" PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
      list(APPEND unidades "${CMAKE_MATCH_1}")
    elseif(linha MATCHES "^sozinho (.+)$")
      list(APPEND sozinhos "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  # The units follow the files and the project headers (each folder's read once).
  set(pastas ${raiz})
  if(modo STREQUAL "TESTES")
    list(APPEND pastas ${CMAKE_SOURCE_DIR}/src)
  endif()
  foreach(pasta ${pastas})
    get_property(vista GLOBAL PROPERTY "ZEL_LOTES_CABECALHOS ${pasta}" SET)
    if(NOT vista)
      file(GLOB_RECURSE cabecalhos ${pasta}/*.h)
      set_property(GLOBAL PROPERTY "ZEL_LOTES_CABECALHOS ${pasta}" "${cabecalhos}")
      set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${cabecalhos})
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${arquivos})
  set(${out} ${unidades} ${sozinhos} PARENT_SCOPE)
endfunction()
