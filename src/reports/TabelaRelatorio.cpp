/*
 * Prints a report described by tables instead of code of its own. A Familia lists parameter rows
 * and periods to check; a Membro is one report of it, with its panel, its column of positions and
 * its report file. imprimir() checks the periods, reads the values from the panel's controls by
 * name, and only then sets up and runs the engine. Controls are looked up at run time, so a name
 * in a table must match the object name in the panel.
 */
#include "reports/TabelaRelatorio.h"
#include "data_access/globals.h"
#include "forms/Controle.h"
#include "platform/core/AppError.h"
#include "platform/core/Clock.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <algorithm>

namespace TabelaRelatorio {

namespace {

// Fills the member's panel and plan into a name shared by the family: "dcLoja%1" with panel 4
// becomes "dcLoja4". A name without markers comes back unchanged.
QString nomeDoControle(const QString& nome, const Membro& m) {
    QString n = nome;
    n.replace(QStringLiteral("%1"), m.painel);
    n.replace(QStringLiteral("%2"), m.plano);
    return n;
}

template <class T>
const T& controle(const QWidget& painel, const QString& nome, const Membro& m) {
    const QString n = nomeDoControle(nome, m);
    try {
        return forms::controle<T>(painel, n);
    } catch (const forms::ControleAusente&) {
        // Rethrown with the completed control name, so that the message tells which table entry
        // and panel don't fit together.
        throw AppError(errnum::kObjectRequired, QStringLiteral("Relatório"), QStringLiteral("Object required: ") + n);
    }
}

bool marcado(const QWidget& painel, const QString& nome, const Membro& m) {
    // QAbstractButton covers check boxes and radio buttons alike, so a row may name either.
    return controle<QAbstractButton>(painel, nome, m).isChecked();
}

// A period applies while its box is ticked; a period without a box always applies.
bool periodoMarcado(const QWidget& painel, const Linha& l, const Membro& m) {
    return l.caixa.isEmpty() || marcado(painel, l.caixa, m);
}

bool exportacaoForcada(const QWidget& painel, const Membro& m) {
    // True when the member asks for it and its export box is unticked. The export rules then send
    // fixed values, whatever the disabled controls still hold.
    return m.forcaExportacao && !marcado(painel, m.caixaExportacao, m);
}

QString valor(const Linha& l, const Membro& m, const QWidget& painel) {
    using namespace ParametrosRelatorio;
    switch (l.regra) {
    case Regra::CodigoLista: return fnCodigoLista(controle<QComboBox>(painel, l.controle, m));
    case Regra::CodigoStatus: return fnCodigoStatus(controle<QComboBox>(painel, l.controle, m));
    case Regra::TextoLista: return fnTextoLista(controle<QComboBox>(painel, l.controle, m));
    case Regra::TipoPlano: return fnTipoPlano(controle<QComboBox>(painel, l.controle, m));
    case Regra::RotuloTipoPlano: return fnRotuloTipoPlano(controle<QComboBox>(painel, l.controle, m));
    case Regra::Data: return fnDataTexto(controle<QDateEdit>(painel, l.controle, m).date());
    case Regra::DataInicial:
    case Regra::DataFinal:
    case Regra::DataFinalDezAnos: {
        // The row's own default wins. Without one, DataFinal takes the member's end date,
        // DataFinalDezAnos today plus ten years and DataInicial 01/01/1900. The default is used
        // only when the period's box is unticked.
        const QString padrao = !l.padrao.isEmpty()                  ? l.padrao
                               : l.regra == Regra::DataFinal        ? m.fimPadrao
                               : l.regra == Regra::DataFinalDezAnos ? fnDataTexto(Clock::today().addYears(10))
                                                                    : QStringLiteral("01/01/1900");
        return fnDataPeriodo(periodoMarcado(painel, l, m), controle<QDateEdit>(painel, l.controle, m).date(), padrao);
    }
    case Regra::Usuario: return globals::gsUsuario;
    case Regra::Marcado01: return marcado(painel, l.controle, m) ? QStringLiteral("1") : QStringLiteral("0");
    case Regra::Marcado10: return marcado(painel, l.controle, m) ? QStringLiteral("0") : QStringLiteral("1");
    case Regra::MarcadoAS: return marcado(painel, l.controle, m) ? QStringLiteral("A") : QStringLiteral("S");
    case Regra::MarcadoTrueFalse: return marcado(painel, l.controle, m) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Regra::MarcadoAP: return marcado(painel, l.controle, m) ? QStringLiteral("A") : QStringLiteral("P");
    // With nothing chosen the index is -1 and goes out as 0, the same as the first item.
    case Regra::PosicaoLista: return QString::number(std::max(0, controle<QComboBox>(painel, l.controle, m).currentIndex()));
    case Regra::ItemDaPosicao: {
        const int i = controle<QComboBox>(painel, l.controle, m).currentIndex();
        // The codes stand in padrao in the order of the combo's items: with "10|20|30", index 1
        // gives "20", and index -1 or 3 gives "-1".
        const QStringList codigos = l.padrao.split(u'|');
        return i >= 0 && i < codigos.size() ? codigos[i] : QStringLiteral("-1");
    }
    case Regra::TipoExportacao:
        if (exportacaoForcada(painel, m)) return QStringLiteral("0");
        return marcado(painel, l.controle, m) ? QStringLiteral("0") : QStringLiteral("1");
    case Regra::Exportador:
        if (exportacaoForcada(painel, m)) return QStringLiteral("-1");
        return fnCodigoLista(controle<QComboBox>(painel, l.controle, m));
    case Regra::Fixo: return l.padrao;
    case Regra::Calculado: return l.calculo(painel);
    }
    return {};
}

}  // namespace

QString modelo(const Membro& m, const QWidget& painel) {
    // The second report file is used only when the member names a choice control and that control
    // is off.
    if (m.escolhaModelo.isEmpty() || marcado(painel, m.escolhaModelo, m)) return m.modelo;
    return m.modeloSenao;
}

namespace {

// The member's rows with their values, in the order they are set.
QList<std::pair<const Linha*, QString>> valores(const Familia& familia, const Membro& m, const QWidget& painel) {
    // A row belongs to the member when its position in the member's column is 0 or more. A
    // negative or absent entry leaves it out, which also makes the plain indexing further down
    // valid.
    QList<const Linha*> linhas;
    for (const Linha& l : familia.linhas)
        if (l.posicoes.value(m.coluna, -1) >= 0) linhas << &l;
    if (familia.ordemPorPosicao)
        std::stable_sort(linhas.begin(), linhas.end(), [&](const Linha* a, const Linha* b) {
            return a->posicoes[m.coluna] < b->posicoes[m.coluna];
        });
    QList<std::pair<const Linha*, QString>> r;
    for (const Linha* l : linhas) r.append({l, valor(*l, m, painel)});
    return r;
}

}  // namespace

bool imprimir(const Familia& familia, const Membro& m, const QWidget& painel,
              const ParametrosRelatorio::ContextoRelatorio& ctx, report::Engine& engine) {
    // The periods come first, so a refusal leaves the engine untouched and preparar uncalled.
    // False is returned only here; other failures leave as exceptions.
    for (const PeriodoVerificado& p : familia.periodos)
        if (!ParametrosRelatorio::fnPeriodoValido(marcado(painel, p.caixa, m), controle<QDateEdit>(painel, p.inicio, m).date(),
                                                  controle<QDateEdit>(painel, p.fim, m).date(), p.unicoAno))
            return false;
    // Runs before the values are read, so that they reflect what it prepares.
    if (m.preparar) m.preparar(painel);
    // Every value is read before the engine is touched, so that a failing read leaves it as it was.
    const auto linhas = valores(familia, m, painel);
    const QString arquivo = ParametrosRelatorio::fnModeloRelatorio(modelo(m, painel), ctx);
    engine.reset();
    engine.setWindowTitle(m.titulo);
    engine.setReportFileName(arquivo);
    // The hook finds the engine reset and the report file set, but no parameters yet.
    if (m.depoisDoModelo) m.depoisDoModelo(painel, engine);
    ParametrosRelatorio::Parametros p(engine, ctx);
    for (const auto& [l, v] : linhas) p.definir(l->posicoes[m.coluna], l->nome, v, l->tipoNome, l->brancoNoFim);
    // Comes after the loop because the cursor goes behind the highest position: with parameters at
    // 0 to 5 it takes 6.
    p.cursorOracle();
    engine.setWindowState(report::WindowState::Maximized);
    engine.setConnect(ctx.sConnect);
    engine.run();
    return true;
}

}  // namespace TabelaRelatorio
