cmake_minimum_required(VERSION 3.25)
# The layer check on a small tree of its own, written under PASTA: two libraries, "baixo" below
# "alto". A clean tree passes; the same tree with one stray include (the lower library reaching
# the upper one, and a header beside it reached by its bare name) fails naming both files.
#   cmake -DPASTA=<scratch folder> -DCHECAGEM=<CamadasIncludes.cmake> -P CamadasIncludesTeste.cmake
file(REMOVE_RECURSE "${PASTA}")
file(WRITE "${PASTA}/camadas.txt" "baixo baixo\nalto alto baixo\ntopo alto/topo alto\n")
file(WRITE "${PASTA}/src/baixo/Baixo.h" "#pragma once\n#include <QString>\n")
file(WRITE "${PASTA}/src/baixo/Baixo.cpp" "#include \"baixo/Baixo.h\"\n#include \"Baixo.h\"\n")
file(WRITE "${PASTA}/src/alto/Alto.h" "#pragma once\n#include \"baixo/Baixo.h\"\n")
file(WRITE "${PASTA}/src/alto/Alto.cpp" "#include \"alto/Alto.h\"\n  #  include \"baixo/Baixo.h\" // a comment\n")
file(WRITE "${PASTA}/src/alto/topo/Topo.h" "#pragma once\n#include \"alto/Alto.h\"\n#include \"baixo/Baixo.h\"\n")

function(checar esperado_rc)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DRAIZ=${PASTA}/src -DCAMADAS=${PASTA}/camadas.txt -P "${CHECAGEM}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
  if(esperado_rc EQUAL 0 AND NOT rc EQUAL 0)
    message(FATAL_ERROR "the clean tree was refused:\n${saida}")
  elseif(NOT esperado_rc EQUAL 0 AND rc EQUAL 0)
    message(FATAL_ERROR "the stray includes passed:\n${saida}")
  endif()
  set(saida "${saida}" PARENT_SCOPE)
endfunction()

checar(0)

# The lower library includes the upper one; a library includes the one nested in its folder.
file(APPEND "${PASTA}/src/baixo/Baixo.cpp" "#include \"alto/Alto.h\"\n")
file(WRITE "${PASTA}/src/alto/Alto2.cpp" "#include \"alto/topo/Topo.h\"\n")
checar(1)
foreach(esperado "baixo/Baixo.cpp (baixo) includes alto/Alto.h (alto)"
                 "alto/Alto2.cpp (alto) includes alto/topo/Topo.h (topo)"
                 "2 include(s) across the declared layers")
  string(FIND "${saida}" "${esperado}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "the check did not say \"${esperado}\":\n${saida}")
  endif()
endforeach()
message(STATUS "the layer check refuses a stray include and names it")
