// The accounting closing per month: a month's state is its newest version, and every save,
// including or altering alike, writes the month's next version through SP_CNC_FCONT_INC
// (six blanks before each comma). There is no change or delete procedure and no row version.
// The list is filtered by year and shows every version of a month: the row chosen opens that
// version (its own month and sequence), while the save still writes the version after the
// month's newest.
#include "data_access/CallText.h"
#include "session/Envio.h"
#include "data_access/globals.h"
#include "platform/core/AppError.h"
#include "platform/core/Clock.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/MsgBox.h"
#include "registries/Cadastros.h"
#include "forms/Controle.h"
#include "forms/RecusaAoSair.h"
#include "forms/ResultGrid.h"
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace registries {

namespace {
using database::Arg;
const QString kMes = QStringLiteral("txtMesAno");
const QString kAno = QStringLiteral("txtAno");
const QString kOrigem = QStringLiteral("frm_Cad_FechamentoCont_1");

QLineEdit* caixa(QWidget& w, const QString& nome) { return &forms::controle<QLineEdit>(w, nome); }

odbc::Recordset lerMes(int mes, int ano) {
    return database::onData(database::Envio::semLoja(
        database::callText(QStringLiteral("CNC_CONS_FCONT"), {Arg::number(mes), Arg::number(ano)})));
}

// The version a row of the list names: the month is read as a whole and only the row of that
// sequence kept, so a read by the month alone cannot open the newest version in its place; a
// version no longer there (or a sequence that is no number) finds none.
odbc::Recordset lerVersao(const QString& data, const QString& sequencia) {
    odbc::Recordset rs = lerMes(valorInicial(data.mid(3, 2)), valorInicial(data.right(4)));
    bool numero = false;
    const int seq = sequencia.trimmed().toInt(&numero);
    rs.setFilter(QStringLiteral("FCont_Sequencial = %1").arg(numero ? seq : -1));
    return rs;
}

// A whole number from two or four characters of the month field; a blank part is no number.
int inteiro(const QString& parte) {
    bool ok = false;
    const int n = parte.trimmed().toInt(&ok);
    if (!ok) throw AppError(errnum::kTypeMismatch, kOrigem, QStringLiteral("Tipo incompatível"));
    return n;
}

// Including reads the month's current version first; altering has it from Localizar, as the
// first row of the month read there (the version shown may be an older one chosen in the list).
// A month with no closing gets version 1; a version past 32767 does not fit the form's sequence.
void salvar(RegistryMaintenance& m, bool incluindo) {
    const QString texto = caixa(m, kMes)->displayText();
    const int mes = inteiro(texto.left(2)), ano = inteiro(texto.right(4));
    qint32 sequencial = 0;
    if (incluindo) {
        const odbc::Recordset rs = lerMes(mes, ano);
        if (!semLinhas(rs)) sequencial = rs.value(QStringLiteral("FCont_Sequencial")).toInt();
    } else {
        odbc::Recordset mes = m.lido().clone();
        if (!semLinhas(mes)) sequencial = mes.value(QStringLiteral("FCont_Sequencial")).toInt();
    }
    if (sequencial >= 32767) throw AppError(errnum::kOverflow, kOrigem, QStringLiteral("Estouro de capacidade"));
    database::onData(database::Envio::semLoja(gravacaoFechamento(texto, sequencial + 1, m.valorCampo("cboStatus"),
                                                                 m.valorCampo("cboStatusProc"), globals::gsUsuario)));
}

Campo status(const QString& controle, const QString& rotulo) {
    return {.controle = controle, .tipo = Tipo::Combo, .nomeRotulo = "lbl" + controle.mid(3), .rotulo = rotulo,
            .converte = [](const QString& v) { return v.isEmpty() ? QStringLiteral("-1") : v; }};
}
}  // namespace

QString gravacaoFechamento(const QString& mesAno, qint32 sequencial, const QString& status, const QString& statusProc,
                           const QString& usuario) {
    return database::callText(QStringLiteral("SP_CNC_FCONT_INC"),
                              {database::Arg::text(QStringLiteral("01/") + mesAno), database::Arg::number(sequencial), database::Arg::raw(status),
                               database::Arg::raw(statusProc), database::Arg::text(usuario)},
                              {QStringLiteral(" "), QStringLiteral("      , ")});
}

int valorInicial(const QString& texto) { return fmt::leadingWhole<int>(texto).value_or(0); }

QString checaMesAno(QString& texto) {
    if (valorInicial(texto) == 0) return {};
    const int mes = valorInicial(texto.left(2)), ano = valorInicial(texto.mid(3));
    texto = QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'));
    if (ano < 2000 || ano > 2050) return QStringLiteral("Ano Inválido.");
    if (mes < 1 || mes > 12) return QStringLiteral("Mês Inválido.");
    return {};
}

const RegistryDefinition& defFechamentoCont() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = kOrigem;
        d.legenda = "Cadastro de Fechamento Contábil";
        d.menu = "MnuCadFechamentoContabil";
        d.opcao = 2950;
        d.chaves = {{.controle = kMes, .tipo = Tipo::Mascara, .nomeRotulo = "lblMesAno", .rotulo = "Mês/Ano:",
                     .mascara = "00/0000", .semValor = "  /    "}};
        // The version shown; the save takes the month's newest from the same read.
        d.colunasChave = {"FCont_Sequencial"};
        d.colunaCarimbo.clear();
        d.campos = {status("cboStatus", "Status p/ Conciliação:"), status("cboStatusProc", "Status p/ Processamento:")};
        d.campos[0].converte = {};
        // Typed, the month is the field's first two characters and the year its last four; from
        // the list, the date's month and year.
        d.leitura.leitura = [](const Contexto& ctx) {
            const QString t = ctx.busca.value(0);
            return lerMes(valorInicial(t.left(2)), valorInicial(t.right(4)));
        };
        d.leituraDaLista.leitura = [](const Contexto& ctx) { return lerVersao(ctx.busca.value(0), ctx.busca.value(1)); };
        d.inclusao.rotina = [](RegistryMaintenance& m) { salvar(m, true); };
        d.alteracao.rotina = [](RegistryMaintenance& m) { salvar(m, false); };
        d.obrigatorios = {{"cboStatus", false, {"É necessário informar o Status."}}};
        d.naoEncontrado.texto = "Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o "
                                "registro pode ter sido excluído";
        d.incluido = {"O Registro foi incluído com sucesso!", 64, {}};
        d.alterado = {"O Registro foi alterado com sucesso!", 64, "Aviso!"};
        d.lista.nome = "frm_Cad_FechamentoCont_2";
        d.lista.legenda = "Localizar Cadastro de Fechamento Contábil";
        d.lista.grade = "dgFCont";
        d.lista.controleDados = "adoFCont";
        d.lista.colunas = {{"Mês/Ano", "MES_ANO"}, {"Status", "DESC_STATUS"}, {"Status Proc.", "DESC_STATUS_PROC"}};
        d.lista.filtros = {{.controle = {.controle = kAno, .tipo = Tipo::Mascara, .nomeRotulo = "lblAno", .rotulo = "Ano:",
                                         .mascara = "0000"}}};
        d.lista.consultaDeNovo = true;
        // The load lists the current year; Localizar the year typed, or every closing.
        d.lista.consultaInicial.leitura = [](const Contexto&) {
            return database::onData(database::Envio::semLoja(
                database::callText(QStringLiteral("CNC_CONS_FCONT"),
                                   {database::Arg::null(), database::Arg::number(Clock::today().year())})));
        };
        d.lista.consulta.leitura = [](const Contexto& ctx) {
            const int ano = valorInicial(ctx.campo(kAno));
            return database::onData(database::Envio::semLoja(database::callText(
                QStringLiteral("CNC_CONS_FCONT"),
                {database::Arg::null(),
                 ano == 0 ? database::Arg::raw(QStringLiteral("NULL "))
                          : database::Arg::raw(QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0')))},
                {QStringLiteral("  "), QStringLiteral(", ")})));
        };
        // Selecionar follows the rows, without a message.
        d.lista.vazio = Vazio::Habilita;
        d.lista.retorno = {"FCont_Data", "FCont_Sequencial"};
        d.lista.fabrica = fabricaLista<frm_Cad_FechamentoCont_2>();
        d.reposicionaNaAtivacao = true;

        d.montar = [](RegistryMaintenance& m) {
            // The month typed is checked at every leaving of its box; a refusal keeps the focus there.
            QLineEdit* t = caixa(m, kMes);
            forms::recusaAoSair(*t, [t] {
                QString texto = t->displayText();
                const QString erro = checaMesAno(texto);
                if (valorInicial(t->displayText()) != 0) t->setText(texto);
                if (erro.isEmpty()) return true;
                ui::MsgBox(erro, ui::vbInformation, QStringLiteral("Atenção!"));
                return false;
            });
            for (const auto& [nome, itens] : {std::pair{"cboStatus", QStringList{"Aberto", "Fechado"}},
                                              std::pair{"cboStatusProc", QStringList{"Habilitado", "Desabilitado"}}}) {
                auto* cb = &m.controle<QComboBox>(nome);
                cb->setEditable(false);
                for (int i = 0; i < itens.size(); ++i) cb->addItem(itens[i], QString::number(i));
                cb->setCurrentIndex(-1);
            }
        };
        // With the month field empty the list opens; leaving it without a choice gives the
        // field the focus back.
        d.antes[Passo::Localizar] = [](RegistryMaintenance& m) {
            if (m.valorCampo(kMes).isEmpty()) focar(m, kMes, false);
            return true;
        };
        // The month as "MM/YYYY" and the statuses of the version read: the one chosen in the list,
        // or the month's newest when the month was typed.
        d.depois[Passo::Preenche] = [](RegistryMaintenance& m) {
            const odbc::Recordset& rs = m.lido();
            m.definirCampo(kMes, rs.value(QStringLiteral("FCont_Data")).toDate().toString(QStringLiteral("MM/yyyy")));
            m.definirCampo("cboStatus", textoColuna(rs, "FCont_Status").trimmed());
            m.definirCampo("cboStatusProc", textoColuna(rs, "FCont_Status_Proc").trimmed());
        };
        d.depois[Passo::Localizar] = [](RegistryMaintenance& m) { focar(m, "cboStatus", false); };
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_FechamentoCont_1::frm_Cad_FechamentoCont_1(QWidget* parent)
    : RegistryMaintenance(registries::defFechamentoCont(), parent) {}

// The list starts on the current year, checks the year typed and keeps its rows in the order
// the base gave them.
frm_Cad_FechamentoCont_2::frm_Cad_FechamentoCont_2(RegistryMaintenance& dono) : RegistrySearch(dono) {
    QLineEdit* ano = &forms::controle<QLineEdit>(*this, registries::kAno);
    ano->setText(QString::number(Clock::today().year()));
    forms::recusaAoSair(*ano, [ano] {
        const int n = registries::valorInicial(ano->displayText());
        if (n == 0 || (n >= 1995 && n <= 2050)) return true;
        ui::MsgBox(QStringLiteral("Ano inválido."), ui::vbInformation, QStringLiteral("Atenção!"));
        return false;
    });
    grade()->grid()->horizontalHeader()->setSectionsClickable(false);
    grade()->grid()->setSortingEnabled(false);
}
