#pragma once
// Business class of the menu options: checks, the tree kept free of cycles, include or
// change, and the menu tree and page helpers of a web page of menus.
#include "data_access/cConexaoSQL.h"
#include "security/cdaOpcaoMenu.h"
#include <QList>
#include <QString>
#include <QStringList>

class cneOpcaoMenu {
public:
    // With a connection object every call runs on it (the caller's transaction); without,
    // each data call opens a connection of its own.
    explicit cneOpcaoMenu(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}

    // The option's values travel as one record (the business and data orders differ).
    odbc::Recordset Incluir(const tRegistroOpcaoMenu& r);
    // The change sends the stamp and the user of the record.
    odbc::Recordset Alterar(const tRegistroOpcaoMenu& r);
    odbc::Recordset Consultar(const QString& sCodigo_Opcao_Menu = {});
    // The stamp the caller read is sent when he gives one; only a blank one is read first.
    odbc::Recordset Excluir(const QString& sCodigo_Opcao_Menu, const QString& sDataHoraAltr);
    bool Relacao_Entre_Menus(const QString& sCodOpcaoMenuSup, const QString& sCodOpcaoMenuBase);
    // Includes or changes; a blank stamp in the record is taken from the stored row.
    odbc::Recordset Manter(const tRegistroOpcaoMenu& r);
    odbc::Recordset ConsultarNivel(const QString& sPerfil, const QString& sCodigo_Opcao_Menu,
                             const QString& sMenusAbertos);

    // ---- menu tree and page helpers
    // Rows of four texts: level, explanation, access description, option code; the last row
    // is a spare of four empty texts, and a tree without options is the one row "0","","","".
    using tTabelaMenu = QList<QStringList>;
    tTabelaMenu MontaMenu(const QString& sPerfil, const QString& sCodigo_Opcao_Menu,
                          const QString& Nivel, const QString& sMenusAbertos);
    static QString InitMenu();
    static QString AddMenu(const QString& sCodigo_Opcao_Menu, const QString& sMenusAbertos);
    static QString DeleteMenu(const QString& sCodigo_Opcao_Menu, const QString& sMenusAbertos);
    static QString SwitchMenu(const QString& sCodigo_Opcao_Menu, const QString& sMenusAbertos);
    QString fnMontarPerfilSuperior(const QString& sMenuSup = {});
    QString fnMontarConsulta(const QString& sLargura = QStringLiteral("55%"), bool bPixel = true);
    QString InitMenu2(const QString& sPerfil);

private:
    cConexaoSQL* conexao_;
    bool relacao(const QString& sup, const QString& base, QStringList& visitados);
    tTabelaMenu montaMenu(const QString& sPerfil, const QString& codigo, const QString& Nivel,
                          const QString& sMenusAbertos, int profundidade);
};
