// Every report of the catalogue printed by a user with one top store (105, which has none
// below it) and one administrator (02), and by a user with an administrator and no store: the
// first gets exactly what "Admin" gets choosing that administrator and that store (every
// amount, every total line), and no other administrator's or store's name; the second gets no
// row and no amount, never an error.
#include "reports/RelatorioParametros.h"
#include "reports/PainelRelatorio.h"
#include "support/UsuariosRestritos.h"
#include <QRegularExpression>

namespace {

class VisibilidadeCatalogo : public RelatorioParametros {
public:
    // What a case's preparation uses.
    using RelatorioParametros::c;
    using RelatorioParametros::lista;
    using RelatorioParametros::marcar;
    using RelatorioParametros::periodo;

protected:
    void SetUp() override {
        RelatorioParametros::SetUp();
        db->exec(usuarios_restritos::kSql);
        ASSERT_EQ(valor("SELECT count(*) FROM cnc_loja WHERE loj_numero_loja_sup = 105"), "0");
    }

    struct Impressao {
        QString texto;            // every page; empty without a document
        QStringList mensagens;
        QStringList valores;      // the amounts printed, sorted
        QStringList totais;       // the lines that total something
    };

    // Prints the report for the user, the panel prepared, with the administrator and store lists
    // set to 'admin' and 'loja' when given.
    Impressao imprimir(const QString& usuario, qint32 codigo, const std::function<void(VisibilidadeCatalogo&)>& preparar,
                       const QString& admin = {}, const QString& loja = {}) {
        abrirComo(usuario);
        escolherRelatorio(codigo);
        if (preparar) preparar(*this);
        for (const PainelRelatorio::Lista& l : painel(codigo)->listas()) {
            if (l.tipo == ListaRelatorio::Administradora && !admin.isEmpty()) escolherValor(*l.combo, admin);
            if (l.tipo == ListaRelatorio::Loja && !loja.isEmpty()) escolherValor(*l.combo, loja);
        }
        documentos.clear();
        s->clear();
        click(*f, "cmdImprime");
        Impressao r;
        r.mensagens = s->texts();
        if (!documentos.isEmpty()) r.texto = texto();
        static const QRegularExpression quantia("-?\\b\\d{1,3}(\\.\\d{3})*,\\d{2}\\b");
        for (auto it = quantia.globalMatch(r.texto); it.hasNext();) r.valores << it.next().captured();
        r.valores.sort();
        for (const QString& l : r.texto.split('\n'))
            if (l.contains("Total", Qt::CaseInsensitive) || l.contains("Valor total selecionado")) r.totais << l.trimmed();
        return r;
    }
    PainelRelatorio* painel(qint32 codigo) const {
        return CatalogoRelatorios::painel(*f, CatalogoRelatorios::entrada(codigo)->painel);
    }
    bool temListas(qint32 codigo) const {
        bool admin = false, loja = false;
        for (const PainelRelatorio::Lista& l : painel(codigo)->listas()) {
            admin |= l.tipo == ListaRelatorio::Administradora;
            loja |= l.tipo == ListaRelatorio::Loja;
        }
        return admin && loja;
    }
    static void escolherValor(QComboBox& cb, const QString& v) {
        for (int i = 0; i < cb.count(); ++i)
            if (cb.itemData(i).toString().trimmed() == v) return cb.setCurrentIndex(i);
        ADD_FAILURE() << cb.objectName().toStdString() << " has no " << v.toStdString();
    }
    QStringList nomes(const QString& sql) {
        QStringList r;
        odbc::Recordset rs = consulta(sql);
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r << rs.value(0).toString().trimmed();
        return r;
    }
};

using Preparo = std::function<void(VisibilidadeCatalogo&)>;

// The boxes the report is printed with: its periods unticked (or a period that holds rows),
// its choice of template.
Preparo semPeriodo(const QStringList& caixas, const QString& escolha = {}) {
    return [=](VisibilidadeCatalogo& t) {
        for (const QString& c : caixas) t.marcar(c, false);
        if (!escolha.isEmpty()) t.marcar(escolha);
    };
}

}  // namespace

TEST_F(VisibilidadeCatalogo, CadaRelatorioSoComOQueOUsuarioVe) {
    const QStringList outras = nomes("SELECT adm_nome_administradora FROM cnc_administradora WHERE adm_codigo_admin <> '02' "
                                     "UNION SELECT loj_nome_loja FROM cnc_loja WHERE loj_numero_loja <> 105");
    const QStringList todas = nomes("SELECT adm_nome_administradora FROM cnc_administradora "
                                    "UNION SELECT loj_nome_loja FROM cnc_loja");
    ASSERT_FALSE(outras.isEmpty());
    struct Caso {
        qint32 codigo;
        Preparo preparar;
    };
    const QList<Caso> casos{
        {4610, [](VisibilidadeCatalogo& t) { t.periodo(0, QDate(2024, 1, 1), QDate(2024, 12, 31)); }},
        {4611, semPeriodo({"chkPeriodo1"})},
        {4612, semPeriodo({"chkPeriodo2"})},
        {4612, semPeriodo({"chkPeriodo2"}, "chkQuebraEstratificacao")},
        {4613, semPeriodo({"chkPeriodo3"})},
        {4614, semPeriodo({"chkPeriodo4"})},
        {4615, semPeriodo({"chkPeriodo5"})},
        {4616, semPeriodo({"chkPeriodo6"})},
        {4617, semPeriodo({"chkPeriodo6"})},
        {4618, semPeriodo({"chkPeriodo6"})},
        {4619, semPeriodo({"chkPeriodo9", "chkPeriodo92"})},
        {4620, semPeriodo({"chkPeriodo10"})},
        {4621, semPeriodo({"chkPeriodo10"})},
        {4622, semPeriodo({"chkPeriodo10"})},
        {4623, semPeriodo({"chkPeriodo11"})},
        {4624, semPeriodo({"chkPeriodo11"})},
        {4625, semPeriodo({"chkPeriodo12"})},
        {4627, semPeriodo({"chkAjusteAging"})},
        {4628, {}},
        {4632, semPeriodo({"chkPeriodo16", "chkPeriodo18"})},
        {4633, [](VisibilidadeCatalogo& t) { t.c<QDateEdit>("dtpDataRef")->setDate(QDate(2024, 6, 30)); }},
        {4634, {}},
        {4637, semPeriodo({"chkPeriodo1"})},
        {4638, semPeriodo({"chkPeriodo1"})},
        {4640, semPeriodo({"chkPeriodo19"})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(temListas(c.codigo));
        const Impressao admin = imprimir("Admin", c.codigo, c.preparar, "02", "105");
        const Impressao restrito = imprimir("RESTRITO", c.codigo, c.preparar);
        EXPECT_EQ(restrito.mensagens, admin.mensagens);
        EXPECT_EQ(restrito.totais, admin.totais) << restrito.texto.left(3000).toStdString();
        EXPECT_EQ(restrito.valores, admin.valores);
        for (const QString& nome : outras) EXPECT_FALSE(restrito.texto.contains(nome)) << nome.toStdString();

        const Impressao semLoja = imprimir("SEMLOJA", c.codigo, c.preparar);
        for (const QString& m : semLoja.mensagens) EXPECT_FALSE(m.contains("Erro")) << m.toStdString();
        for (const QString& v : semLoja.valores) EXPECT_EQ(v, "0,00") << semLoja.texto.left(3000).toStdString();
        for (const QString& nome : todas) EXPECT_FALSE(semLoja.texto.contains(nome)) << nome.toStdString();
    }
}

// The reports whose panel has no store list: the synthetic transactions by period (4639) and
// the circularization letter (4626, the administrator chosen), each figure the sum of the user's
// store alone.
TEST_F(VisibilidadeCatalogo, RelatoriosSemListaDeLojas) {
    const Preparo periodo = [](VisibilidadeCatalogo& t) {
        t.c<QDateEdit>("dtpDataInic22")->setDate(QDate(2024, 1, 1));
        t.c<QDateEdit>("dtpDataFim22")->setDate(QDate(2024, 12, 31));
    };
    const QString vendas = "SELECT sum(csint_valor_loja) FROM vw_concil_tipo_plano WHERE conc_data_transacao >= '2024-01-01' "
                           "AND conc_data_transacao < '2025-01-01' AND (csint_status_tef = 'C' OR csint_status_adm = 'C')";
    const Impressao sintetico = imprimir("RESTRITO", 4639, periodo);
    ASSERT_FALSE(sintetico.texto.isEmpty()) << sintetico.mensagens.join('|').toStdString();
    const QString soma = dinheiro(vendas + " AND adm_codigo_admin = '02' AND loj_numero_loja = 105");
    ASSERT_NE(soma, "0,00");
    EXPECT_TRUE(sintetico.texto.section("Total Geral", 1).section('\n', 0, 0).contains(soma)) << soma.toStdString();
    const Impressao sinteticoSemLoja = imprimir("SEMLOJA", 4639, periodo);
    for (const QString& v : sinteticoSemLoja.valores) EXPECT_EQ(v, "0,00");

    const Preparo carta = [](VisibilidadeCatalogo& t) {
        t.c<QDateEdit>("dtpDataBase")->setDate(QDate(2024, 6, 30));
        t.lista("dcAdmin13", "02");
        t.lista("dcProduto13", "CC");
    };
    const QString pendente = "SELECT sum(res_valor_liquido) FROM vw_resumo_exp WHERE res_data_mov <= '2024-06-30' AND "
                             "res_data_pag > '2024-06-30' AND res_tipo = 0 AND adm_codigo_admin = '02' AND prod_codigo = 'CC'";
    const QString daLoja = dinheiro(pendente + " AND loj_numero_loja = 105");
    ASSERT_NE(daLoja, dinheiro(pendente));
    const Impressao cartaRestrito = imprimir("RESTRITO", 4626, carta);
    EXPECT_TRUE(daLoja == "0,00" ? cartaRestrito.texto.isEmpty() : cartaRestrito.texto.contains(daLoja))
        << daLoja.toStdString() << " / " << cartaRestrito.mensagens.join('|').toStdString();
    EXPECT_FALSE(cartaRestrito.texto.contains(dinheiro(pendente)));
}
