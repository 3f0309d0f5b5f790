// The CDI inquiry on the stand-in: every row of every table, sorted by a header click; an empty
// table closes it with its message, a failed query with the load error box.
#include "Registros.h"
#include "forms/FormHelper.h"
#include "registries/reference/frm_Cad_CDI_2.h"
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace {
class ConsultaCdi : public Registros {};
}  // namespace

TEST_F(ConsultaCdi, TodasAsLinhasOrdenadasPeloCabecalho) {
    auto f = abrir<frm_Cad_CDI_2>();
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(QString::number(f->dgCDI->rowCount()), valor("SELECT count(*) FROM cnc_recebiveis_cdi"));
    EXPECT_EQ(globals::giFormsAbertos, 0);
    QTableView& g = *f->dgCDI->grid();
    // As the procedure returns them: by reference date and term.
    EXPECT_EQ(g.model()->index(0, 0).data().toString(), "02/01/2024");
    EXPECT_EQ(g.model()->index(0, 1).data().toString(), "30");

    // The header of the business-day rate: the lowest rate first.
    QHeaderView* h = g.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(3) + 5, h->height() / 2));
    EXPECT_EQ(g.model()->index(0, 3).data().toString(),
              valor("SELECT replace(to_char(min(Taxa_DI_Dias_Uteis), 'FM990.0000'), '.', ',') FROM cnc_recebiveis_cdi"));
}

TEST_F(ConsultaCdi, SemLinhasFechaComMensagem) {
    db->exec("UPDATE cnc_recebiveis_proposta SET NSU_CDI = NULL");
    db->exec("DELETE FROM cnc_recebiveis_cdi");
    auto f = abrir<frm_Cad_CDI_2>();
    QApplication::sendPostedEvents();
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Não foram encontrados registros!");
    EXPECT_TRUE(FormHelper::de(*f)->fechadaNaCarga());
}

TEST_F(ConsultaCdi, ConsultaRecusadaMostraErroDeCarga) {
    db->exec("ALTER FUNCTION SP_CNC_RECEBIVEIS_CDI_CON(integer, text, integer) RENAME TO cdi_con_fora");
    auto f = abrir<frm_Cad_CDI_2>();
    QApplication::sendPostedEvents();
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao carregar a tela. Carga cancelada.\r\r"))
        << s->last().text.toStdString();
    EXPECT_TRUE(FormHelper::de(*f)->fechadaNaCarga());
}
