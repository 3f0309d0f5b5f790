# zel_em_lotes(<out> <target> <root> <mode> <sources...>): a library's or a test program's files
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
# Two files share a unit only when nothing one brings can change what a name of the other means:
# no name either declares for itself (a helper of its anonymous namespace, a file static, a
# using-declaration, a function it defines) meets a name of the other or of the project headers
# the other includes; their headers declare the same overloads of every function both see; and
# they see the same headers' using-directives. Files that would reach the files after them (a
# using-directive at file scope), need a build step of their own (a Qt class of their own, a
# specialisation, a main) or carry a setting of their own (a compile definition or option, flags,
# include folders, any of kSozinhos below) stay alone; so does a test file with a function named
# as one its headers declare, which its namespace would hide. Each file's macros are undefined
# after it. A function or test defined in two files of one test program stops the configuration,
# as it would stop the link of the files compiled alone.
#
# <out> receives what is not a source (headers and forms, for moc and uic); the units and the
# files compiled alone join <target> at the end of the configuration, when every setting of a
# file is known, in one run of lotes.py for all targets. The units are written under the build
# folder (<target>_<n>.cpp; build/lotes-unidades.txt says which unit holds each file) and name
# the files by their path below <root>, which is on the include path: a checkout in another
# folder writes the same units, and the compiler cache serves it.
#
# An edit of a source or a project header runs the configuration again, as the units follow what
# the files declare; a unit is written again only when its text changes, so an edit that changes
# no declaration compiles only the edited file's unit. ZEL_LOTES=OFF compiles each file alone.
set(ZEL_LOTE_TAMANHO 8 CACHE STRING "Source files compiled in one unit at most")
set(ZEL_LOTES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/lotes.py)
# What a file may carry that a unit would drop: such a file compiles alone.
set(kSozinhos COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES OBJECT_DEPENDS LANGUAGE
    SKIP_UNITY_BUILD_INCLUSION SKIP_PRECOMPILE_HEADERS SKIP_AUTOMOC SKIP_AUTOGEN)
foreach(config Debug Release RelWithDebInfo MinSizeRel ${CMAKE_BUILD_TYPE})
  string(TOUPPER "${config}" config)
  list(APPEND kSozinhos COMPILE_DEFINITIONS_${config})
endforeach()
list(REMOVE_DUPLICATES kSozinhos)

find_package(Python3 COMPONENTS Interpreter)
if(ZEL_LOTES AND NOT Python3_Interpreter_FOUND)
  message(STATUS "No Python 3: each source compiles alone")
endif()
# The interpreter itself, not a launcher in front of it (pyenv's shims take half a second a call).
if(Python3_Interpreter_FOUND AND NOT ZEL_PYTHON)
  execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print(sys.executable)"
                  OUTPUT_VARIABLE ZEL_PYTHON OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(ZEL_PYTHON "${ZEL_PYTHON}" CACHE INTERNAL "")
endif()

function(zel_em_lotes out alvo raiz modo)
  if(NOT ZEL_LOTES OR NOT ZEL_PYTHON)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(fontes)
  set(outros)
  foreach(f ${ARGN})
    if(f MATCHES "\\.cpp$")
      list(APPEND fontes "${f}")
    else()
      list(APPEND outros "${f}")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZEL_LOTES_ALVOS ${alvo})
  set_property(GLOBAL PROPERTY "ZEL_LOTES ${alvo}" ${raiz} ${modo} ${CMAKE_CURRENT_BINARY_DIR}/lotes ${fontes})
  set(${out} ${outros} PARENT_SCOPE)
endfunction()

# Run once, at the end of the top folder's configuration: every target's units.
function(zel_lotes_aplicar)
  get_property(alvos GLOBAL PROPERTY ZEL_LOTES_ALVOS)
  if(NOT alvos)
    return()
  endif()
  set(pedidos "")
  set(fontes_todas)
  set(pastas)
  foreach(alvo ${alvos})
    get_property(pedido GLOBAL PROPERTY "ZEL_LOTES ${alvo}")
    list(POP_FRONT pedido raiz modo saida)
    set(juntos)
    foreach(f ${pedido})
      set(proprio)
      foreach(p ${kSozinhos})
        get_source_file_property(v "${f}" TARGET_DIRECTORY ${alvo} ${p})
        if(v)
          set(proprio ${p})
          break()
        endif()
      endforeach()
      if(proprio)
        target_sources(${alvo} PRIVATE "${f}")
        set_property(GLOBAL APPEND_STRING PROPERTY ZEL_LOTES_LISTA "${alvo} sozinho ${f} (${proprio})\n")
      else()
        list(APPEND juntos "${f}")
      endif()
    endforeach()
    list(APPEND fontes_todas ${juntos})
    set(inclui ${raiz})
    if(modo STREQUAL "TESTES")
      list(APPEND inclui ${CMAKE_SOURCE_DIR}/src)
    endif()
    list(APPEND pastas ${inclui})
    string(APPEND pedidos "${alvo}\t${modo}\t${raiz}\t${saida}\t${ZEL_LOTE_TAMANHO}\t${inclui}\t${juntos}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/lotes-pedidos.txt "${pedidos}")
  execute_process(
    COMMAND ${ZEL_PYTHON} ${ZEL_LOTES_SCRIPT} --pedidos ${CMAKE_BINARY_DIR}/lotes-pedidos.txt
            --guarda ${CMAKE_BINARY_DIR}/lotes-lidos.pickle --lista ${CMAKE_BINARY_DIR}/lotes-unidades.txt
    OUTPUT_VARIABLE linhas ERROR_VARIABLE erro RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake/lotes.py: ${erro}")
  endif()
  string(REPLACE "\n" ";" linhas "${linhas}")
  foreach(linha ${linhas})
    if(linha MATCHES "^([^ ]+) unidade (.+)$")
      # A class of a file's anonymous namespace as a base or member of a class of the file, which
      # GCC warns of outside the main file only: within a unit each file is an included one.
      set_source_files_properties("${CMAKE_MATCH_2}" TARGET_DIRECTORY ${CMAKE_MATCH_1}
                                  PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
      target_sources(${CMAKE_MATCH_1} PRIVATE "${CMAKE_MATCH_2}")
    elseif(linha MATCHES "^([^ ]+) sozinho (.+)$")
      target_sources(${CMAKE_MATCH_1} PRIVATE "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  # Which unit holds each file: "<target> unidade <unit>: <file>" or "<target> sozinho <file>",
  # with the setting that keeps it alone.
  get_property(lista GLOBAL PROPERTY ZEL_LOTES_LISTA)
  file(APPEND ${CMAKE_BINARY_DIR}/lotes-unidades.txt "${lista}")
  # The units follow the files, the project headers and the script itself.
  list(REMOVE_DUPLICATES pastas)
  set(cabecalhos)
  foreach(pasta ${pastas})
    file(GLOB_RECURSE h ${pasta}/*.h)
    list(APPEND cabecalhos ${h})
  endforeach()
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${ZEL_LOTES_SCRIPT} ${cabecalhos} ${fontes_todas})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zel_lotes_aplicar)
