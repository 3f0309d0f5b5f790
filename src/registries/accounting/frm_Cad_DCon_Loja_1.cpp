#include "registries/accounting/frm_Cad_DCon_Loja_1.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/modDralo.h"
#include "session/Envio.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "forms/RecusaAoSair.h"
#include "forms/ResultGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "forms_registry/RegistryFields.h"
#include "forms/FuncsControles.h"
#include "forms/JanelaMdi.h"
#include "session/Alcance.h"
#include "session/Donos.h"
#include "session/Visibilidade.h"
#include <QComboBox>

namespace {
const QString kAtencao = QStringLiteral("Atenção!");
QString lidos(const QString& loja) {
    using database::Arg;
    return database::callText(QStringLiteral("CNC_CONS_DCONT"),
                              {Arg::null(), Arg::number(loja.toInt()), Arg::null(), Arg::null(), Arg::null()});
}
// The administrators of the rows, each once, in code order.
QStringList administradorasDe(const odbc::Recordset& rs) {
    QStringList r;
    const int c = rs.indexOf(QStringLiteral("Adm_Codigo_Admin"));
    for (int i = 0; c >= 0 && i < rs.recordCount(); ++i)
        if (const QString a = rs.valueAt(i, c).toString().trimmed(); !r.contains(a)) r << a;
    r.sort();
    return r;
}
}  // namespace

// The question before a copy over a destination that holds rows: all of them go for "Admin"
// (no administrators given); for anyone else only his administrators' there, which it names.
QString frm_Cad_DCon_Loja_1::perguntaDaExclusao(const QString& destino, const QStringList& administradoras) {
    const QString fim = QStringLiteral("\r\rDeseja Prosseguir com a Replicação das informações dos Dados Contábeis para a Loja "
                                       "selecionada?");
    if (administradoras.isEmpty())
        return QStringLiteral("Já existem registros de Dados Contábeis para a Loja Destino (") + destino +
               QStringLiteral(").\r\r(Caso confirme, os Dados Contábeis dessa Loja serão excluídos, seguindo com a "
                              "Replicação)") + fim;
    const QString quais = administradoras.size() == 1
                              ? QStringLiteral("da sua Administradora ") + administradoras.first()
                              : QStringLiteral("das suas Administradoras ") + administradoras.join(QStringLiteral(", "));
    return QStringLiteral("Já existem registros de Dados Contábeis %1 para a Loja Destino (%2).\r\r(Caso confirme, os "
                          "Dados Contábeis %1 nessa Loja serão excluídos, seguindo com a Replicação; os das demais "
                          "Administradoras ficam como estão)")
               .arg(quais, destino) + fim;
}

namespace {
// A store chosen: its number, or empty when the list has no chosen item.
QString escolhida(const QComboBox& c) { return DataCombo::valor(c); }

// The copy of a user other than "Admin". The procedure deletes every row of the destination, of
// every administrator, and copies every row of the origin: both stores must be his and every
// row of either, held until the copy ends, of his administrators (an instalment row is its
// record's, of the same administrator and store); what the copy left at the destination is read
// again, and a row of another administrator there (one that reached the origin meanwhile) undoes
// it.
alcance::Depois conferirCopia(alcance::Conferencia& c, qint32 origem, qint32 destino) {
    const auto linhas = [](alcance::Conferencia& c, const QList<qint32>& lojas) {
        const QList<alcance::Linha> l =
            c.travar(QStringLiteral("CNC_Dados_Contabeis"), {QStringLiteral("Adm_Codigo_Admin"), QStringLiteral("Loj_Numero_Loja")},
                     alcance::Onde::em(QStringLiteral("Loj_Numero_Loja"), lojas));
        c.linhas(l);
        return l;
    };
    c.travarLojas({origem, destino});
    c.loja(origem);
    c.loja(destino);
    // An instalment row is its record's: held by value with the records' owners.
    c.porValor(QStringLiteral("cnc_dados_contabeis_parc"), linhas(c, {origem, destino}));
    return [linhas, destino](alcance::Conferencia& d) {
        d.loja(destino);
        linhas(d, {destino});
    };
}
}  // namespace

frm_Cad_DCon_Loja_1::frm_Cad_DCon_Loja_1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_Cad_DCon_Loja_1"));
    setWindowTitle(QStringLiteral("Replicação de Dados Contábeis por Loja"));
    using namespace forms::layout;
    dgLoja_ = new ResultGrid(QStringLiteral("dgLoja"), QStringLiteral("stbLoja"));
    dgLoja_->statusBar()->hide();
    dgLoja_->model()->setColumns({odbc::ModelColumn("Prod_Nome_Produto", "Produto"),
                                  odbc::ModelColumn("Adm_Nome_Administradora", "Administradora"),
                                  odbc::ModelColumn("DCont_Data_Inicial", "Data Inicial", odbc::ColumnFormat::Date),
                                  odbc::ModelColumn("Data_Final", "Data Final", odbc::ColumnFormat::Date)});
    Column {
        Row { GroupBox("framLojas").holding(Form { "Loja Origem:", Combo("dcLojID").bind(dcLojID_),
                                                   "Loja Destino:", Combo("dcLojDestino").bind(dcLojDestino_) }),
              Column { IconButton("cmdExecutar", "Localizar", QStyle::SP_BrowserReload)
                           .onClicked([this] { FormHelper::trap(QStringLiteral("Ocorreu o seguinte erro. "), [this] { Executar(); }); }),
                       st },
              st },
        Grow(Tabs(QStringLiteral("tabLojas"), {Tab{"Dados Contábeis que serão Replicados", Column { Grow(dgLoja_) }}})),
        Row { st, Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }),
              Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);
    for (QComboBox* c : {dcLojID_, dcLojDestino_}) {
        c->setEditable(true);
        c->setMinimumContentsLength(30);
    }
    // Each leaving of a store list checks its text, however often it was refused before.
    forms::recusaAoSair(*dcLojID_, [this] {
        bool ok = true;
        FormHelper::operacao([&] { ok = sairDaOrigem(); });
        return ok;
    });
    forms::recusaAoSair(*dcLojDestino_, [this] {
        bool ok = true;
        FormHelper::operacao([&] { ok = sairDoDestino(); });
        return ok;
    });
    base_ = new FormHelper(*this, FormHelper::Conta);
    base_->setCarga([this] { carregar(); });
    resize(640, 420);
}

void frm_Cad_DCon_Loja_1::carregar() {
    forms::posicionar(*this, 50);
    if (!funcs::FC_Preenche_Lojas(*dcLojID_)) return;
    if (funcs::FC_Preenche_Lojas(*dcLojDestino_)) LimpaCampos();
}

bool frm_Cad_DCon_Loja_1::sairDaOrigem() {
    if (!dcLojID_->currentText().isEmpty() && !DataCombo::textoNaLista(*dcLojID_)) {
        ui::MsgBox(QStringLiteral("Loja Origem Inválida."), ui::vbInformation, kAtencao);
        return false;
    }
    if (!dcLojID_->currentText().isEmpty()) {
        dcLojID_->setCurrentIndex(dcLojID_->findText(dcLojID_->currentText(), Qt::MatchFixedString));
        // The rows of his administrators alone: the others' are no business of his.
        dgLoja_->setRecordset(
            database::onData(database::Envio::visiveis(visibilidade::Regra::atual(), lidos(escolhida(*dcLojID_)))));
    }
    return true;
}

bool frm_Cad_DCon_Loja_1::sairDoDestino() {
    if (!dcLojDestino_->currentText().isEmpty() && !DataCombo::textoNaLista(*dcLojDestino_)) {
        ui::MsgBox(QStringLiteral("Loja Destino Inválida."), ui::vbInformation, kAtencao);
        return false;
    }
    return true;
}

void frm_Cad_DCon_Loja_1::Executar() {
    ui::Hourglass ampulheta;
    const QString origem = escolhida(*dcLojID_), destino = escolhida(*dcLojDestino_);
    if (origem.isEmpty()) {
        ui::MsgBox(QStringLiteral("A Loja Origem não foi informada."), ui::vbCritical, kAtencao);
        dcLojID_->setFocus();
        return;
    }
    if (destino.isEmpty()) {
        ui::MsgBox(QStringLiteral("A Loja Destino não foi informada."), ui::vbCritical, kAtencao);
        dcLojDestino_->setFocus();
        return;
    }
    if (origem == destino) {
        ui::MsgBox(QStringLiteral("A Loja Destino não pode ser igual a Loja Origem."), ui::vbInformation, kAtencao);
        dcLojDestino_->setFocus();
        return;
    }
    // Every check before the question that announces the deletion: both stores his, the rows
    // the grid lists there. "Admin" copies the store whole (every administrator's rows, the
    // procedure's own replacement); anyone else exactly the rows of his administrators the grid
    // lists, over his administrators' rows of the destination, the others' untouched.
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    const bool todas = regra.todos();
    const auto dele = [&](const QString& loja) {
        return todas ? database::onData(database::Envio::daLoja(regra, loja.toInt(), lidos(loja)))
                     : database::onData(database::Envio::visiveis(regra, lidos(loja)));
    };
    if (!todas) {
        // The reach's own sentence for the stores, before anything is asked; the copy holds them
        // again inside its transaction.
        alcance::Conferencia lojas;
        lojas.loja(origem.toInt());
        lojas.loja(destino.toInt());
        if (!lojas.dele()) {
            ui::MsgBox(lojas.frase(QStringLiteral("Nada foi replicado.")), ui::vbExclamation, kAtencao);
            dcLojID_->setFocus();
            return;
        }
    }
    const odbc::Recordset copiados = dele(origem);
    if (registries::semLinhas(copiados)) {
        ui::MsgBox(QStringLiteral("Não existem Dados Contábeis para a Loja de Origem selecionada."), ui::vbInformation, kAtencao);
        dcLojID_->setFocus();
        return;
    }
    const odbc::Recordset existentes = dele(destino);
    if (!registries::semLinhas(existentes) &&
        ui::MsgBox(perguntaDaExclusao(destino, todas ? QStringList() : administradorasDe(existentes)),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, kAtencao) != ui::vbYes) {
        dcLojID_->setFocus();
        return;
    }
    try {
        if (todas)
            alcance::gravar(
                database::Base::Dados, QStringLiteral("Nada foi replicado."),
                [&](alcance::Conferencia& c) { return conferirCopia(c, origem.toInt(), destino.toInt()); },
                [&](const alcance::Prova& prova) {
                    database::onData(database::Envio::noAlcance(prova, database::callText(
                        QStringLiteral("SP_REPLICA_DCONT_LOJA"), {database::Arg::raw(origem), database::Arg::raw(destino),
                                                                  database::Arg::text(globals::gsUsuario)})));
                    return true;
                });
        else
            replicarDoUsuario(origem.toInt(), destino.toInt());
    } catch (const alcance::Recusada& r) {
        ui::restorePointer();
        ui::MsgBox(r.texto, ui::vbExclamation, kAtencao);
        dcLojID_->setFocus();
        return;
    }
    ui::MsgBox(QStringLiteral("O Processo de Replicação foi realizado com sucesso!"), ui::vbInformation, QStringLiteral("Aviso!"));
    LimpaCampos();
}

namespace {
struct Periodo {
    QString produto, administradora;
    QDate inicial, final;
};
QList<Periodo> periodos(const odbc::Recordset& rs) {
    QList<Periodo> r;
    for (int i = 0, n = rs.isOpen() ? rs.recordCount() : 0; i < n; ++i)
        r << Periodo{rs.valueAt(i, rs.indexOf(QStringLiteral("Prod_Codigo"))).toString().trimmed(),
                     rs.valueAt(i, rs.indexOf(QStringLiteral("Adm_Codigo_Admin"))).toString().trimmed(),
                     rs.valueAt(i, rs.indexOf(QStringLiteral("DCont_Data_Inicial"))).toDate(),
                     rs.valueAt(i, rs.indexOf(QStringLiteral("DCont_Data_Final"))).toDate()};
    return r;
}
}  // namespace

// The copy of a user other than "Admin", in one transaction of the reach: the stores and the
// rows of his administrators at both held; his administrators' periods at the destination
// removed, each of the origin's copied there by the one-period replication; the destination's
// rows of other administrators held as they were, and after the copy the same again: one added
// or gone is a row not his the copy reached.
void frm_Cad_DCon_Loja_1::replicarDoUsuario(qint32 origem, qint32 destino) {
    QList<Periodo> remover, copiar;
    const auto chave = [](const Periodo& p) {
        return QStringList{p.produto, p.administradora, p.inicial.toString(Qt::ISODate), p.final.toString(Qt::ISODate)}.join(u'|');
    };
    const QString tabela = QStringLiteral("CNC_Dados_Contabeis");
    const QStringList colunas = {QStringLiteral("Prod_Codigo"), QStringLiteral("Adm_Codigo_Admin"),
                                 QStringLiteral("DCont_Data_Inicial"), QStringLiteral("DCont_Data_Final")};
    const auto daLoja = [](qint32 loja) { return alcance::Onde::igual(QStringLiteral("Loj_Numero_Loja"), loja); };
    // A period's row at the destination: held before the copy writes it, then stamped by that key.
    const auto noDestino = [&](const Periodo& p) {
        const auto dia = [](const char* coluna, const QDate& d) {
            return alcance::Onde::data(QString::fromLatin1(coluna), QDateTime(d, QTime(0, 0)), false);
        };
        return alcance::Onde::igual(QStringLiteral("Prod_Codigo"), p.produto)
            .e(alcance::Onde::igual(QStringLiteral("Adm_Codigo_Admin"), p.administradora))
            .e(daLoja(destino))
            .e(dia("DCont_Data_Inicial", p.inicial))
            .e(dia("DCont_Data_Final", p.final));
    };
    const auto dosOutros = [=](alcance::Conferencia& c) {
        return periodos(c.travarLinhas(colunas, tabela, daLoja(destino).e(alcance::Onde::naoVistas(c.regra(), tabela, tabela))));
    };
    alcance::gravar(
        database::Base::Dados, QStringLiteral("Nada foi replicado."),
        [&](alcance::Conferencia& c) -> alcance::Depois {
            c.travarLojas({origem, destino});
            c.loja(origem);
            c.loja(destino);
            const alcance::Onde dele = alcance::Onde::vistas(c.regra(), tabela, tabela);
            const auto da = [&](qint32 loja) { return periodos(c.travarLinhas(colunas, tabela, daLoja(loja).e(dele))); };
            copiar = da(origem);
            remover = da(destino);
            for (const Periodo& p : copiar + remover) c.administradora(p.administradora);
            // The instalment rows the copy writes are those of the periods it copies, each
            // its record's: of the same administrator, at the destination.
            QList<alcance::Linha> parcelas;
            for (const Periodo& p : copiar) parcelas << alcance::Linha{p.administradora, destino};
            c.porValor(QStringLiteral("cnc_dados_contabeis_parc"), parcelas);
            for (const Periodo& p : copiar) c.travarLinhas({QStringLiteral("Prod_Codigo")}, tabela, noDestino(p));
            QMap<QString, QString> antes;
            for (const Periodo& p : dosOutros(c)) antes.insert(chave(p), p.administradora);
            return [destino, antes, chave, dosOutros](alcance::Conferencia& d) {
                d.loja(destino);
                QMap<QString, QString> depois;
                for (const Periodo& p : dosOutros(d)) depois.insert(chave(p), p.administradora);
                for (auto it = depois.cbegin(); it != depois.cend(); ++it)
                    if (!antes.contains(it.key())) d.administradora(it.value());
                for (auto it = antes.cbegin(); it != antes.cend(); ++it)
                    if (!depois.contains(it.key())) d.administradora(it.value());
            };
        },
        [&](const alcance::Prova& prova) {
            using database::Arg;
            for (const Periodo& p : remover)
                database::onData(database::Envio::noAlcance(prova, database::callText(
                    QStringLiteral("SP_CNC_DADOS_CONTABEIS_EXC"), {Arg::text(p.produto), Arg::text(p.administradora), Arg::number(destino),
                                                                   Arg::date(p.inicial), Arg::date(p.final), Arg::number(1)})));
            const QString conn = database::connection();
            for (const Periodo& p : copiar) {
                database::onData(database::Envio::noAlcance(prova, database::callText(
                    QStringLiteral("SP_CNC_DCON_REPLICA"), {Arg::text(p.produto), Arg::text(p.administradora), Arg::number(origem),
                                                            Arg::date(p.inicial), Arg::date(p.final), Arg::text(QString::number(destino))})));
                // The copy is his: the procedure gives it the origin row's user.
                database::onData(database::Envio::noAlcance(
                    prova, QStringLiteral("UPDATE CNC_Dados_Contabeis SET Usuario_Altr = %1 %2")
                               .arg(modDralo::fnAspas(globals::gsUsuario), noDestino(p).texto(conn))));
            }
            return true;
        });
}

void frm_Cad_DCon_Loja_1::LimpaCampos() {
    for (QComboBox* c : {dcLojID_, dcLojDestino_}) DataCombo::limpar(*c);
    dgLoja_->setRecordset(odbc::Recordset());
    if (dcLojID_->isVisible()) dcLojID_->setFocus();
}
