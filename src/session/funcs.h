#pragma once
// The session's routines: password encoding and policy, access checks and configuration
// values, store hierarchy and user visibility, and small helpers. None takes a control: the
// routines that fill, check or read a window's combo or box are in forms/FuncsControles.h.
#include "platform/core/AppError.h"
#include "platform/odbc/Recordset.h"
#include "session/Visibilidade.h"
#include <QString>
#include <functional>
#include <optional>

namespace funcs {

// ---- passwords
// Encodes (bEncripta) or decodes a password of at most 12 characters, always on 12 positions,
// each shifted by its position + 15 in the Windows-1252 code page.
QString FC_Cripto_Senha(const QString& sSenha, int iTamanho, bool bEncripta);
// True when the password is refused, with the reason in sMensagem.
bool FC_Valida_Senha(const QString& sSenha, const QString& sUsuario, QString& sMensagem);

// ---- access checks and configuration values
bool FC_Verifica_Acesso(const QString& sUsuario, qint32 lCodOpcao);
QString FC_Opcoes_Perfil(const QString& sPerfil);
bool FC_Existe_Opcao_Menu(const QString& sCodigo);
bool FC_Base_Unica();
// Read once per run; empty when the entry is absent or on any failure.
QString FC_Valor_Config(float fIdConfig);
// Forgets the configuration values read (a new run, as far as this module knows).
void sbLimparCacheConfig();
// The entries read as whole numbers (days, attempts, counts): their registry takes only a value
// the program can use, a whole number from 0 to 32767 (blanks around it allowed).
bool FC_Config_Numerica(int iIdConfig);
bool FC_Valor_Config_Usavel(const QString& sValor);
// Such an entry as the login reads it: the number its text begins with ("5,5" is 5, "abc" and an
// absent entry 0), rounded to a whole number, a half to the even one; none when that number lies
// beyond a 16-bit whole number.
std::optional<qint16> FC_Valor_Config_Inteiro(int iIdConfig);
// The one test of Admin's name, who passes every access check and whose row no one else
// changes: "Admin", its five letters in any letter case, blanks after it aside as the base
// compares names. A name that only reads as it ("admın" with a dotless ı, "Adm1n", "Ad min", a
// Cyrillic "А") is not Admin: no one may take such a name (nomes::pareceAdmin), and a row that
// already holds one gets no right from it.
bool fnUsuarioAdmin(const QString& sUsuario);
// Locks a user's row on the access-control base until the caller's transaction ends, so that a
// write that reads the row first (the failed-attempt count, the stored password) waits for
// another session's write to it and then reads what that one left.
void sbBloqueiaUsuario(const QString& sUsuario);
// The box a visibility routine shows when it fails.
void sbMostrarErroSistema(const QString& sFuncao, const AppError& erro);
// Runs a routine that keeps the user's work going: the hourglass meanwhile; an error shows the
// system error box naming sFuncao and answers false.
bool fnProtegido(const QString& sFuncao, const std::function<bool()>& corpo);

// ---- store hierarchy and user visibility (the rule that uses them: session/Visibilidade.h)
// The store's hierarchy as the base writes it, store numbers joined by "," (with bFlag the store
// itself first); visibilidade::lojasDoTexto checks it.
QString FC_Hierarquia_Loja(qint32 lLoja, bool bFlag);
// A user's administrators: every one for "Admin", none when he is linked to none.
visibilidade::Administradoras administradorasDoUsuario(const QString& sUsuario);
// A user's stores, those of the hierarchies of his top stores: every one for "Admin", none when
// he has no top store.
visibilidade::Lojas lojasDoUsuario(const QString& sUsuario);
// The administrators the user may choose (all of them for "Admin"), for a combo's list.
// Errors reach the caller.
odbc::Recordset administradorasVisiveis();
// The same, kept to those of these codes (a window that follows some administrators only), in
// the list's order, as a result of its own.
odbc::Recordset administradorasVisiveis(const visibilidade::Administradoras& apenas);
// The stores the user may choose, for a list; empty when he has none. Errors reach the caller.
// Combos: what every store combo lists: every store for "Admin", inactive ones included; the
// active stores of his hierarchies for anyone else. Ativas: the active ones alone, "Admin" too.
// Todas: every one, inactive ones included.
enum class QuaisLojas { Combos, Ativas, Todas };
odbc::Recordset lojasVisiveis(QuaisLojas quais = QuaisLojas::Combos);

// ---- small helpers
QString FC_Valor_Parametro(const QString& sTexto, const QString& sChave);
QString FC_Conexao_Relatorio();
QString FC_Conexao_Relatorio_DBQ();
QString FC_Mascara_Cartao(const QString& sCartao, int iInicio = 6, int iFim = 4);
bool FC_Valida_CPF(const QString& sCPF);

}  // namespace funcs
