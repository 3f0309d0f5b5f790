#pragma once
// The last reading of a text before it goes: the text as its base will receive it (a call in the
// form its kind takes, a statement template's text with its arguments in), the program's own
// text it came from, and the connection it goes on. The session installs the reader at start
// (session/LeituraDoParser.h); a refusal is raised and nothing is sent.
#include "data_access/Chave.h"

#include <QString>

namespace database {

struct TextoAEnviar {
    QString enviado;      // as the base receives it
    QString doPrograma;   // the text the program sent (a call text, before its template)
    QString doModelo;     // the statement template's text with the arguments in; empty: none
    QString conexao;
};
using LeitorAoEnviar = void (*)(const TextoAEnviar& texto);
void definirLeitorAoEnviar(LeitorAoEnviar leitor);
// The installed reader over 'texto'; nothing when none is installed, or for a test's own probe
// (sent with the tests' key: its fixture's reads and writes, not the program's text).
void lerAoEnviar(const TextoAEnviar& texto, const Chave& chave);

}  // namespace database
