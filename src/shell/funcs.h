#pragma once
// The shared routines the windows call: password encoding and policy, access checks and
// configuration values, store hierarchy and user visibility, and small helpers.
#include "platform/core/AppError.h"
#include <QString>

class QComboBox;
class QLineEdit;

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
// "Admin" in any letter case, untrimmed.
bool fnUsuarioAdmin(const QString& sUsuario);
// The box a visibility routine shows when it fails.
void sbMostrarErroSistema(const QString& sFuncao, const AppError& erro);

// ---- store hierarchy and user visibility (always for gsUsuario, unless said)
QString FC_Hierarquia_Loja(qint32 lLoja, bool bFlag);
// The current user's administrator codes, quoted and joined by ","; "NULL" when he has none,
// so that "IN (" + list + ")" selects nothing instead of failing.
QString FC_Lista_Administradoras_Usuario(const QString& sUsuario = {});
bool FC_Preenche_Administradoras_Lojas(QComboBox& dcAdmin, QComboBox& dcLoja);
bool FC_Preenche_Administradoras(QComboBox& dcAdmin);
bool FC_Preenche_Lojas(QComboBox& dcLoja);
bool FC_Valida_Administradora(QComboBox& dcAdmin);
bool FC_Valida_Loja(QComboBox& dcLoja);
bool FC_Lista_Loja(QString& sLista);
// The user's top stores with the stores below them, joined by ","; empty when he has none.
// Errors reach the caller.
QString lojasDoUsuario();
// Empty for "Admin" (no restriction); "NULL" for a user without stores.
QString FC_Lista_Loja_Usuario(const QString& sUsuario);
bool FC_Filtro_Administradora(const QComboBox& dcAdmin, QString& sFiltro, const QString& sCampo);
bool FC_Filtro_Loja(const QComboBox& dcLoja, QString& sFiltro, const QString& sCampo);

// ---- small helpers
void FC_Seleciona_Texto(QLineEdit& txt);
void FC_Limpa_Mascara(QLineEdit& msk);
QString FC_Valor_Parametro(const QString& sTexto, const QString& sChave);
QString FC_Conexao_Relatorio();
QString FC_Conexao_Relatorio_DBQ();
QString FC_Mascara_Cartao(const QString& sCartao, int iInicio = 6, int iFim = 4);
bool FC_Valida_CPF(const QString& sCPF);

}  // namespace funcs
