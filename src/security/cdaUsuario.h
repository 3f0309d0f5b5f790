/*
 * Declares the user record and the class that turns it into procedure calls. The record carries
 * the stored fields, while the acting user and the stamp of the row travel as separate parameters.
 */
#pragma once
// Data class of the user records of the class set.
#include "data_access/cConexaoSQL.h"
#include <QString>

// The 22 fields of a user record, in the order the procedures take them.
struct tRegistroUsuario {
    // Filled and read by name, so a caller need not follow the order; sCodigo_Perfil to
    // sPadrao_Intervalo are the nine fields that change and inclusion write differently.
    QString sCodigo_Usuario, sDigito_Verificador, sNome, sTipo_Usuario, sCodigo_Perfil, sLocalidade,
        sLingua, sPadrao_Hora, sPadrao_Data, sPadrao_Numero, sSeparador_Decimal, sSeparador_Grupo,
        sPadrao_Intervalo, sNumero_Loja, sTipo_Calculo, sSenha_Cripto, sSenha_Numerica,
        sData_Final_Validade_Senha, sData_Cadastramento, sData_Final_Validade, sNumero_Versao,
        sData_Inicio_Validade;
};

class cdaUsuario {
public:
    explicit cdaUsuario(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}

    odbc::Recordset Consultar(const QString& sUsuario = {}, const QString& sSenha = {});
    odbc::Recordset ConsultarCodigo(const QString& sCodUsuario = {});
    // A result of -1 means not validated.
    qint32 Validar(const QString& sUsuario, const QString& sSenha);
    odbc::Recordset Incluir(const tRegistroUsuario& r, const QString& sUsuario = {});
    odbc::Recordset Alterar(const tRegistroUsuario& r, const QString& sDataHoraAltr = {},
                      const QString& sUsuario = {});
    odbc::Recordset Excluir(const QString& sCodigo_Usuario, const QString& sDataHoraAltr);
    odbc::Recordset fnConsultarUsuarioCodigo(const QString& sCODIGO);

private:
    // Borrowed: the class does not delete it, so a given connection must outlive the object.
    cConexaoSQL* conexao_;
    static QString fnValorOuNulo(const QString& texto);
};
