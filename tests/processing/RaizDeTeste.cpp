#include "processing/Janelas.h"
#include "shell/RaizShell.h"
#include "support/Ligacoes.h"
#include "support/main/RaizDeTeste.h"

// The discard log's windows wait for a test that asks for them (Ligacao<processing::Janelas>::ligar({})).
void raizDeTeste() {
    montarShell();
    trocarLigacao(&processing::Janelas::listaLogDescartes, nullptr);
    trocarLigacao(&processing::Janelas::filtroLogDescartes, nullptr);
}
