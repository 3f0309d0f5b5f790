#include "shell/FormulasRelatorio.h"

#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "platform/report/Engine.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "shell/frmRelatOpts.h"

#include <QListWidget>
#include <algorithm>
#include "shell/funcs.h"

namespace relatorio {

Visao Visao::atual() {
    Visao v;
    v.todos = funcs::fnUsuarioAdmin(globals::gsUsuario);
    v.administradoras = [] { return funcs::FC_Lista_Administradoras_Usuario(globals::gsUsuario); };
    v.lojas = [] { return funcs::FC_Lista_Loja_Usuario(globals::gsUsuario); };
    v.hierarquia = [](qint32 loja) { return funcs::FC_Hierarquia_Loja(loja, true); };
    return v;
}

bool listaVazia(const QString& lista) {
    const QString t = lista.trimmed();
    return t.isEmpty() || t.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0;
}

QString formula(const QString& nome, const QString& valor) { return nome + QStringLiteral(" = '") + valor + u'\''; }

QString formulaFiltro(const QString& nome, bool usado, const QString& valor) {
    return formula(nome, usado ? valor : kSemFiltro);
}

QString sistema() { return ui::appTitle().toUpper(); }

QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString deAte(const QDate& de, const QDate& ate) {
    return QStringLiteral("de ") + data(de) + QStringLiteral(" ate ") + data(ate);
}

QString textoSelecao(const QString& v) { return QString(v).replace(u'\'', QStringLiteral("''")); }

QString dataHora(const QDate& d, bool fimDoDia) {
    return QStringLiteral("DateTime (%1, %2, %3,%4)")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(fimDoDia ? QStringLiteral("23,59,59") : QStringLiteral("0,0,0"));
}

void formulaVisibilidade(report::Engine& e, int posicao, const QString& nome, bool escolhido, const QString& texto,
                         const Visao& v, const QString& permitidos) {
    if (escolhido) {
        e.setFormula(posicao, formula(nome, texto));
        return;
    }
    e.setFormula(posicao, formula(nome, kSemFiltro));
    if (!v.todos) e.setFormula(posicao, formula(nome, permitidos));
}

QString modelo(const QString& nome, const QString& conn) { return modeloComSufixo(nome, FuncSQL::fnSQLSufixoBanco(conn)); }

QString modeloComSufixo(const QString& nome, const QString& sufixo) {
    return xdaSQL::programFolder() + QStringLiteral("\\Relatorios\\") + nome + sufixo + QStringLiteral(".rpt");
}

QString situacao(const QString& conn, const QString& coluna, const QString& codigo, const QString& emCO) {
    const QString nulo = FuncSQL::fnSQLNuloStatus(conn, coluna);
    return codigo == QStringLiteral("CO") ? nulo + emCO : nulo + QStringLiteral(" = ") + modDralo::fnAspas(codigo) + u' ';
}

int escolher(const QStringList& itens, QWidget* pai, const QString& legenda) {
    frmRelatOpts dlg(pai);
    if (!legenda.isEmpty()) dlg.setWindowTitle(legenda);
    dlg.lstRelat()->addItems(itens);
    // The line shown first is chosen: OK takes the line the user sees marked.
    if (!itens.isEmpty()) dlg.lstRelat()->setCurrentRow(0);
    // Wide enough for the longest item to read whole.
    int largura = 0;
    for (const QString& i : itens) largura = std::max(largura, dlg.fontMetrics().horizontalAdvance(i));
    dlg.resize(std::max(dlg.sizeHint().width(), largura + 60), dlg.sizeHint().height());
    ui::showModal(dlg);
    return frmRelatOpts::Relat;
}

QStringList analiticoSintetico() {
    return {QStringLiteral("Relatório Analítico"), QStringLiteral("Relatório Sintético")};
}

}  // namespace relatorio
