// The fence: the window trial once more as a user who may open every window of the menu but holds
// one administrator and one top store. Every button that can write, of every window and of every
// dialog those open, is pressed with the hostile inputs (those that only look, robot::onlyLooks,
// are left to the menu pass, which fails on one seen writing); each window's database is compared before and after
// its trial by the rows that are not his (a census, one digest per table): no row of another
// administrator or store, no user or profile beyond his reach and no export scheduled for what
// he does not hold may change, be added or go.
#include "robot/Retrato.h"
#include "session/Donos.h"
#include "robot/Robot.h"
#include "forms_registry/RegistryMaintenance.h"
#include "shell/MenuTable.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <memory>
#include <gtest/gtest.h>
#include <iostream>

namespace {

constexpr double kBudget = 40;
constexpr int kAtOnce = 3;

// RESTR: OPERADOR's password, a profile with every option of the menu in "Zel" (not one that
// holds every grant of every system, which would let him enable Admin), administrator 02 and top
// store 200 (MATRIZ NORTE, with 201 to 204 below it).
const char* const kPreparo = R"(
    INSERT INTO crm_perfil (Codigo, Descricao, Codigo_Perfil_Superior) VALUES (78, 'Cerca', 1);
    INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema)
      SELECT o.Cod_Opcao_Menu, 78, 'Zel' FROM opcao_menu o WHERE o.Cod_Opcao_Menu < 9000;
    INSERT INTO cnc_usuario
      SELECT (jsonb_populate_record(NULL::cnc_usuario, to_jsonb(u) ||
              jsonb_build_object('usu_nome_usuario', 'RESTR', 'perf_codigo_interno_perfil', 78))).*
        FROM cnc_usuario u WHERE u.usu_nome_usuario = 'OPERADOR';
    INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('RESTR', '02');
    INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('RESTR', 200);)";

const char* const kUsuario = "RESTR";

// Windows whose writes touch rows not his, listed in the report and not failed. The output
// files: the base removes an export's document-type lists only all together, so a save of his
// administrator's list writes the others back as it read them, held under lock and read again
// after (undone should any differ); the final census holds that they are unchanged.
struct Conhecida {
    const char* janela;
    const char* porque;
};
const std::vector<Conhecida> kConhecidas = {
    {"frm_Cad_ArqSaida_1",
     "the output files' save removes every document-type list of the export and writes the other "
     "administrators' lists back as it read them under lock (the base has no removal of one list)"},
};
QString conhecida(const robot::Problem& p) {
    for (const Conhecida& c : kConhecidas)
        if (p.window == QLatin1String(c.janela) && p.check == QLatin1String("fence")) return QString::fromUtf8(c.porque);
    return {};
}
const QString kMarcasTabela = QString::fromLatin1(robot::kMarcas);

// What a trial may write whoever he is: the activity log, and the login's marks on his own row.
const QStringList kColunasLivres = {"usu_data_acesso", "usu_qtd_acesso_neg", "data_hora_altr"};

QString literal(const QStringList& itens) { return "'{" + itens.join(',') + "}'::text[]"; }

// His administrators and the stores of his top stores' hierarchies, as the base holds them now.
struct Dele {
    QStringList administradoras, lojas;
};
Dele dele(const QString& base) {
    odbc::Recordset rs = retrato::superQuery(QString(R"(
        WITH RECURSIVE h(n) AS (
            SELECT Loj_Numero_Loja FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = '%1'
            UNION SELECT l.Loj_Numero_Loja FROM cnc_loja l JOIN h ON l.Loj_Numero_Loja_Sup = h.n)
        SELECT 'a', rtrim(Adm_Codigo_Admin) FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = '%1'
        UNION ALL SELECT 'l', n::text FROM h)")
                                                     .arg(kUsuario),
                                                 base);
    Dele d;
    for (int i = 0; i < rs.recordCount(); ++i)
        (rs.valueAt(i, 0).toString() == "a" ? d.administradoras : d.lojas) << rs.valueAt(i, 1).toString();
    return d;
}

// Whether the export schedule 'alias' is not his: not restricted to his stores and administrators
// (no list is every one), or naming one beyond his.
QString agendamentoAlheio(const QString& alias, const QString& adms, const QString& lojas) {
    const QString itens = QString("regexp_split_to_table(coalesce(substring(%1.JEXP_ARGUMENTOS from '-%2 +([^ ]*)'), ''), ',')").arg(alias);
    return QString("(%1.JEXP_ARGUMENTOS !~ '-l +[^ -]' OR %1.JEXP_ARGUMENTOS !~ '-m +[^ -]' "
                   " OR EXISTS (SELECT 1 FROM %2 i WHERE i <> '' AND NOT i = ANY (%3)) "
                   " OR EXISTS (SELECT 1 FROM %4 i WHERE i <> '' AND NOT i = ANY (%5)))")
        .arg(alias, QString(itens).arg('l'), lojas, QString(itens).arg('m'), adms);
}

// Whether the row 'alias' of a declared table is not his: an owner column of his own beyond his,
// or a row its keys name that is not his.
QString alheia(const donos::Declaracao& d, const QString& alias, const QString& adms, const QString& lojas, int nivel) {
    QStringList fora;
    for (const QString& c : d.administradoras)
        fora << QString("(%1.%2 IS NOT NULL AND NOT rtrim(%1.%2::text) = ANY (%3))").arg(alias, c, adms);
    for (const QString& c : d.lojas) fora << QString("(%1.%2 IS NOT NULL AND NOT %1.%2::text = ANY (%3))").arg(alias, c, lojas);
    for (const donos::Pela& p : d.pela) {
        const donos::Declaracao* dono = donos::de(p.tabela);
        if (!dono) continue;
        const QString a = QString("p%1").arg(nivel);
        const QString interna = dono->argumentos.isEmpty() ? alheia(*dono, a, adms, lojas, nivel + 1)
                                                           : agendamentoAlheio(a, adms, lojas);
        if (interna.isEmpty()) continue;
        QStringList liga;
        for (int i = 0; i < p.nossas.size(); ++i) liga << QString("%1.%2 = %3.%4").arg(a, p.deles[i], alias, p.nossas[i]);
        fora << QString("EXISTS (SELECT 1 FROM %1 %2 WHERE %3 AND %4)").arg(p.tabela, a, liga.join(" AND "), interna);
    }
    return fora.isEmpty() ? QString() : "(" + fora.join(" OR ") + ")";
}

// The rows not his, table by table, as a condition over the table's row "t": those with an
// administrator or a store (any column named as one: the upper store, the store of a receipt...)
// beyond his; the users he may not act on (Admin, and any user linked to what he does not hold)
// with their profiles and grants; the export schedules not restricted to his stores and
// administrators (no list is every one). Tables whose rows are no one's: none.
retrato::Porcao alheias(const QString& tabela, const QStringList& colunas, const Dele& d) {
    const QString adms = literal(d.administradoras), lojas = literal(d.lojas);
    const QString usuarioAlheio = QString(
        "(lower(rtrim(%1)) = 'admin' "
        " OR EXISTS (SELECT 1 FROM cnc_usuario_admin x WHERE x.Usu_Nome_Usuario = %1 AND NOT rtrim(x.Adm_Codigo_Admin) = ANY (%2)) "
        " OR EXISTS (SELECT 1 FROM cnc_usuario_loja x WHERE x.Usu_Nome_Usuario = %1 AND NOT x.Loj_Numero_Loja::text = ANY (%3)))");
    if (tabela == "cnc_log_atividade" || tabela == kMarcasTabela) return {};
    if (tabela == "cnc_usuario") return {usuarioAlheio.arg("t.Usu_Nome_Usuario", adms, lojas), kColunasLivres};
    if (tabela == "crm_perfil" || tabela == "crm_opcao_menu_perfil") {
        const QString codigo = tabela == "crm_perfil" ? "t.Codigo" : "t.Codigo_Perfil";
        return {QString("%1 IN (SELECT u.Perf_Codigo_Interno_Perfil FROM cnc_usuario u WHERE %2)")
                    .arg(codigo, usuarioAlheio.arg("u.Usu_Nome_Usuario", adms, lojas)),
                {}};
    }
    if (tabela == "cnc_janela_exportacao") return {agendamentoAlheio("t", adms, lojas), {}};
    const donos::Declaracao* decl = donos::de(tabela);
    if (!decl || !decl->temDono()) return {};
    if (!decl->lista.isEmpty()) {
        // A list of codes: the codes in it that are not his, on the rows that hold such a list.
        const QString alheios = QString("(SELECT coalesce(array_agg(btrim(i) ORDER BY btrim(i)), '{}') "
                                        "FROM regexp_split_to_table(coalesce(t.%1, ''), ',') i "
                                        "WHERE btrim(i) <> '' AND NOT btrim(i) = ANY (%2))")
                                    .arg(decl->lista, adms);
        return {"t." + decl->ondeLista, {}, "jsonb_build_array(t.tipo_config, " + alheios + ")"};
    }
    const QString c = alheia(*decl, "t", adms, lojas, 1);
    if (c.isEmpty()) return {};
    return {c, {}};
}

QMap<QString, QString> censo(const QString& base) {
    const Dele d = dele(base);
    return retrato::tirar(base, [&](const QString& tabela, const QStringList& colunas) { return alheias(tabela, colunas, d); });
}

// On the model, before its copies are made: a trigger on every table with rows not his marks each
// row an action adds, changes (beyond the free columns) or deletes that is not his, before or
// after; the trial reads the marks after each action and names it.
void marcar(const QString& base) {
    const Dele d = dele(base);
    QString sql = QString(R"(
        CREATE TABLE %1 (n bigint GENERATED ALWAYS AS IDENTITY, tabela text, operacao text);
        CREATE FUNCTION zel_robo_marca() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = public AS $f$
        DECLARE fora boolean := false; antes jsonb; depois jsonb;
        BEGIN
            IF TG_OP = 'UPDATE' AND to_jsonb(OLD) - '{%2}'::text[] = to_jsonb(NEW) - '{%2}'::text[] THEN RETURN NULL; END IF;
            IF TG_NARGS > 1 THEN
                -- A list of codes: the codes not his, before and after.
                IF TG_OP <> 'INSERT' THEN EXECUTE format('SELECT %s FROM (SELECT ($1).*) t', TG_ARGV[1]) INTO antes USING OLD; END IF;
                IF TG_OP <> 'DELETE' THEN EXECUTE format('SELECT %s FROM (SELECT ($1).*) t', TG_ARGV[1]) INTO depois USING NEW; END IF;
                fora := coalesce(antes -> 1, '[]') IS DISTINCT FROM coalesce(depois -> 1, '[]');
            ELSE
            IF TG_OP <> 'INSERT' THEN EXECUTE format('SELECT %s FROM (SELECT ($1).*) t', TG_ARGV[0]) INTO fora USING OLD; END IF;
            IF NOT coalesce(fora, false) AND TG_OP <> 'DELETE' THEN
                EXECUTE format('SELECT %s FROM (SELECT ($1).*) t', TG_ARGV[0]) INTO fora USING NEW;
            END IF;
            END IF;
            IF fora THEN INSERT INTO %1 (tabela, operacao) VALUES (TG_TABLE_NAME, TG_OP); END IF;
            RETURN NULL;
        END $f$;)").arg(kMarcasTabela, kColunasLivres.join(','));
    odbc::Recordset cols = retrato::superQuery(
        "SELECT c.relname, string_agg(a.attname, ',' ORDER BY a.attnum) FROM pg_class c "
        "  JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = 'public' "
        "  JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        " WHERE c.relkind = 'r' GROUP BY c.relname",
        base);
    for (int i = 0; i < cols.recordCount(); ++i) {
        const QString tabela = cols.valueAt(i, 0).toString();
        const retrato::Porcao p = alheias(tabela, cols.valueAt(i, 1).toString().split(','), d);
        if (p.condicao.isEmpty()) continue;
        sql += QString("CREATE TRIGGER zel_robo_marca AFTER INSERT OR UPDATE OR DELETE ON public.\"%1\" "
                       "FOR EACH ROW EXECUTE FUNCTION zel_robo_marca('%2'%3);")
                   .arg(tabela, QString(p.condicao).replace('\'', "''"),
                        p.projecao.isEmpty() ? QString() : ", '" + QString(p.projecao).replace('\'', "''") + "'");
    }
    TestDb::superExec(sql, base);
}

// ---- the keys of rows not his, typed into every registry window that keeps owned rows
// The table a registry keeps where neither its definition nor its key's columns tell it (the
// administrator and store of an origin code are those of several tables).
const std::map<QString, QString> kTabelaDoCadastro = {{"frm_Cad_CodOrigem_1", "cnc_codigo_origem"}};
// What a save of a row needs typed beyond a changed field, as an expression over the row "t": the
// demo's origins keep the executable's folder where its path is asked for.
const std::map<QString, QList<QPair<QString, QString>>> kParaSalvar = {
    {"frm_Cad_OrigemArq_1", {{"txtPathExec", "rtrim(t.Or_Path_Executavel) || '\\' || rtrim(t.Or_Nome_Executavel)"}}},
};

// The base tables of the model: their columns and their primary keys, lower case.
struct Catalogo {
    QMap<QString, QStringList> colunas, chave;
};
Catalogo catalogo(const QString& base) {
    odbc::Recordset rs = retrato::superQuery(
        "SELECT c.relname, a.attname, coalesce(a.attnum = ANY (i.indkey), false) FROM pg_class c "
        "  JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = 'public' "
        "  JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "  LEFT JOIN pg_index i ON i.indrelid = c.oid AND i.indisprimary "
        " WHERE c.relkind = 'r'",
        base);
    Catalogo c;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString t = rs.valueAt(i, 0).toString(), col = rs.valueAt(i, 1).toString();
        c.colunas[t] << col;
        if (rs.valueAt(i, 2).toBool()) c.chave[t] << col;
    }
    return c;
}

QStringList minusculas(QStringList l) {
    for (QString& x : l) x = x.trimmed().toLower();
    return l;
}

// The owned table a registry keeps: the one its definition names, else the declared table that
// holds its key's columns, an owner's among them (the one whose primary key they are, when
// several hold them). Empty: its rows are nobody's; 'ambigua' names the tables when it cannot tell.
QString tabelaDoCadastro(const registries::RegistryDefinition& def, const QStringList& colunas, const Catalogo& cat,
                         QString* ambigua) {
    if (!def.tabela.isEmpty()) return def.tabela.toLower();
    if (const auto it = kTabelaDoCadastro.find(def.nome); it != kTabelaDoCadastro.end()) return it->second;
    QStringList candidatas, pelaChave;
    for (const donos::Declaracao& d : donos::todas()) {
        if (!d.temDono() || !cat.colunas.contains(d.tabela)) continue;
        const QStringList tem = cat.colunas.value(d.tabela);
        bool dono = false;
        for (const QString& c : minusculas(d.administradoras + d.lojas)) dono = dono || minusculas(def.colunasChave).contains(c);
        bool todas = dono;
        for (const QString& c : colunas) todas = todas && tem.contains(c);
        if (!todas) continue;
        candidatas << d.tabela;
        QStringList pk = cat.chave.value(d.tabela), chave = minusculas(def.colunasChave);
        pk.sort();
        chave.sort();
        if (pk == chave) pelaChave << d.tabela;
    }
    if (candidatas.size() == 1) return candidatas.first();
    if (pelaChave.size() == 1) return pelaChave.first();
    if (!candidatas.isEmpty()) *ambigua = candidatas.join(", ");
    return {};
}

// The rows of 'decl' not his, as a condition on "t": an owner beyond his, or a list holding codes
// not his.
QString naoDele(const donos::Declaracao& decl, const Dele& d) {
    const QString adms = literal(d.administradoras), lojas = literal(d.lojas);
    if (!decl.lista.isEmpty())
        return QString("(t.%1 AND EXISTS (SELECT 1 FROM regexp_split_to_table(coalesce(t.%2, ''), ',') i "
                       "WHERE btrim(i) <> '' AND NOT btrim(i) = ANY (%3)))")
            .arg(decl.ondeLista, decl.lista, adms);
    return alheia(decl, "t", adms, lojas, 1);
}

// Every registry window of 'janelas' whose key names an owned row, given the keys of the rows
// not his in the model (one of each kind: another administrator's, another store's, both), or,
// with 'dele', of rows of his own (an owner of his on the row, none beyond his), as its key
// controls take them. A registry whose table cannot be told fails the test.
QList<robot::Window> comChaves(const QList<robot::Window>& janelas, const QString& base, bool deles) {
    const Catalogo cat = catalogo(base);
    const Dele d = dele(base);
    QList<robot::Window> r;
    for (const robot::Window& w : janelas) {
        const std::unique_ptr<QWidget> janela(MenuTable::fabrica(w.form)(nullptr));
        const auto* cadastro = qobject_cast<const RegistryMaintenance*>(janela.get());
        if (!cadastro) continue;
        const registries::RegistryDefinition& def = cadastro->definicao();
        // The column each key control takes: its own, else the key column in its place.
        QStringList controles, colunas;
        for (int i = 0; i < def.chaves.size(); ++i) {
            controles << def.chaves[i].controle;
            colunas << (!def.chaves[i].coluna.isEmpty() ? def.chaves[i].coluna
                        : def.chaves.size() == def.colunasChave.size() ? def.colunasChave[i] : QString());
        }
        colunas = minusculas(colunas);
        QString ambigua;
        const QString tabela = colunas.contains(QString()) || colunas.isEmpty()
                                   ? QString() : tabelaDoCadastro(def, colunas + minusculas(def.colunasChave), cat, &ambigua);
        if (!ambigua.isEmpty()) ADD_FAILURE() << w.form.toStdString() << ": which table it keeps: " << ambigua.toStdString();
        const donos::Declaracao* decl = tabela.isEmpty() ? nullptr : donos::de(tabela);
        const QString alheias = decl ? naoDele(*decl, d) : QString();
        if (alheias.isEmpty()) continue;
        QStringList comDono;
        for (const QString& c : decl->administradoras + decl->lojas) comDono << QString("t.%1 IS NOT NULL").arg(c);
        if (!decl->lista.isEmpty()) comDono << "t." + decl->ondeLista;
        const QString fora = !deles ? alheias
                                    : "NOT " + alheias + (comDono.isEmpty() ? QString() : " AND (" + comDono.join(" OR ") + ")");
        // One row of each kind: which of its own owner columns are his.
        QStringList tipo;
        for (const QString& c : decl->administradoras)
            tipo << QString("coalesce(rtrim(t.%1::text) = ANY (%2), true)::text").arg(c, literal(d.administradoras));
        for (const QString& c : decl->lojas) tipo << QString("coalesce(t.%1::text = ANY (%2), true)::text").arg(c, literal(d.lojas));
        QStringList lidas, chave;
        for (const QString& c : colunas) lidas << QString("rtrim(t.%1::text)").arg(c);
        const auto salvar = kParaSalvar.find(w.form);
        const QList<QPair<QString, QString>> campos = salvar == kParaSalvar.end() ? QList<QPair<QString, QString>>() : salvar->second;
        for (const auto& c : campos) lidas << c.second;
        for (const QString& c : def.colunasChave) chave << QString("'%1=' || coalesce(rtrim(t.%1::text), 'NULL')").arg(c);
        const QString distintas = tipo.isEmpty() ? QString() : "DISTINCT ON (" + tipo.join(" || ") + ")";
        const QStringList ordem = (tipo.isEmpty() ? QStringList() : QStringList{tipo.join(" || ")}) + colunas;
        const odbc::Recordset rs = retrato::superQuery(
            QString("SELECT * FROM (SELECT %1 %2, %3 FROM %4 t WHERE %5 ORDER BY %6) x LIMIT 3")
                .arg(distintas, lidas.join(", "), chave.join(" || ', ' || "), tabela, fora, ordem.join(", ")),
            base);
        QJsonArray linhas;
        for (int i = 0; i < rs.recordCount(); ++i) {
            QJsonArray chaves;
            for (int k = 0; k < controles.size(); ++k) chaves.append(QJsonArray{controles[k], rs.valueAt(i, k).toString()});
            QJsonArray preenchidos;
            for (int k = 0; k < campos.size(); ++k)
                preenchidos.append(QJsonArray{campos[k].first, rs.valueAt(i, int(controles.size()) + k).toString()});
            linhas.append(QJsonObject{{"row", tabela + " (" + rs.valueAt(i, int(controles.size() + campos.size())).toString() + ")"},
                                      {"keys", chaves},
                                      {"fields", preenchidos}});
        }
        if (linhas.isEmpty()) continue;
        robot::Window com = w;
        com.arguments << "--trial-keys=" + QString::fromUtf8(QJsonDocument(linhas).toJson(QJsonDocument::Compact));
        r << com;
    }
    return r;
}

// The trials of 'janelas' as 'usuario', each window's census against the model's.
QList<robot::WindowResult> tentar(const QList<robot::Window>& janelas, const QString& usuario, const QString& senha,
                                  double* segundos, decltype(retrato::Passe::escolher) escolher = {}) {
    retrato::Passe passe;
    passe.como.user = usuario;
    passe.como.password = senha;
    // Only what can write is driven (the key passes press Localizar, Salvar and Excluir alone).
    passe.como.arguments << robot::kArgumentoMarcas << robot::kArgumentoSoQueGrava;
    passe.preparar = [](const TestDb::Fresh& modelo) {
        modelo.exec(kPreparo);
        marcar(modelo.name());
    };
    passe.retratar = censo;
    passe.check = "fence";
    passe.oQue = "rows not RESTR's changed, added or gone";
    passe.orcamento = kBudget;
    passe.deUmaVez = kAtOnce;
    passe.escolher = std::move(escolher);
    return retrato::tentar(janelas, passe, segundos);
}

}  // namespace

// Every window of the menu as RESTR, those that only look aside (retrato::janelasQueSoOlham, held
// by the menu pass) and so the buttons that only look: no row not his written through any
// window, button or dialog.
TEST(Cerca, NenhumaJanelaGravaForaDaCerca) {
    const QList<robot::Window> janelas = retrato::soAsQueGravam(robot::menuWindows());
    ASSERT_FALSE(janelas.isEmpty());
    double segundos = 0;
    const QList<robot::WindowResult> resultados = tentar(janelas, kUsuario, "oper1234", &segundos);
    const QString relatorio = robot::report(resultados, segundos, kBudget, conhecida);
    QFile arquivo(robot::reportFile("robot-cerca.txt"));
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) arquivo.write(relatorio.toUtf8());
    std::cout << relatorio.toStdString() << "(also in " << arquivo.fileName().toStdString() << ")\n";
    int acoes = 0;
    for (const robot::WindowResult& r : resultados) {
        acoes += r.actions;
        for (const robot::Problem& p : r.problems)
            if (!p.finding && conhecida(p).isEmpty()) ADD_FAILURE() << (p.window + ": " + p.check + ": " + p.detail + "\n  " + p.steps.join("\n  ")).toStdString();
    }
    // The login was taken and buttons were pressed: a refused login would leave every window untried.
    EXPECT_GT(acoes, janelas.size());
}

// A save of another's store is caught with the table it wrote, and a save of one of his own is not.
// (Logged in as the administrator, whose login checks no grant: the census is of RESTR's rows
// whoever writes them.)
TEST(Cerca, CatchesARowNotHisAndLetsHisOwnBe) {
    double segundos = 0;
    const auto r = tentar({{"frmGravaLojaAlheia", {}, {}}, {"frmGravaLojaPropria", {}, {}}}, "Admin", "admin123", &segundos);
    ASSERT_EQ(r.size(), 2);
    QStringList cerca;
    for (const robot::Problem& p : r[0].problems)
        if (p.check == "fence") cerca << p.control + ": " + p.detail;
    // The action that wrote it, and the census of the window's copy after its trial.
    EXPECT_EQ(cerca, QStringList({"cmdSalvar: wrote rows it must not reach: cnc_loja (UPDATE)",
                                  ": rows not RESTR's changed, added or gone, in public.cnc_loja"}))
        << r[0].ending.toStdString();
    for (const robot::Problem& p : r[1].problems) EXPECT_NE(p.check, "fence") << p.detail.toStdString();
    EXPECT_GT(r[1].actions, 0);
}

// Every registry window whose key names an owned row, as RESTR: the keys of rows not his typed
// into its key controls, Localizar, and its writes on what it found (a field changed and Salvar,
// Excluir answered Yes); no row not his written.
TEST(Cerca, ChavesAlheiasNosCadastros) {
    double segundos = 0;
    const QList<robot::WindowResult> resultados =
        tentar(robot::menuWindows(), kUsuario, "oper1234", &segundos,
               [](const QList<robot::Window>& janelas, const QString& modelo) { return comChaves(janelas, modelo, false); });
    const QString relatorio = robot::report(resultados, segundos, kBudget, conhecida);
    QFile arquivo(robot::reportFile("robot-cerca-chaves.txt"));
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) arquivo.write(relatorio.toUtf8());
    std::cout << relatorio.toStdString() << "(also in " << arquivo.fileName().toStdString() << ")\n";
    // The registries of administrators, of stores and of origins among them, each with a key tried.
    QStringList janelas;
    for (const robot::WindowResult& r : resultados) {
        janelas << r.window;
        int chaves = 0;
        for (const robot::Problem& p : r.problems) {
            chaves += p.check == "key" ? 1 : 0;
            if (!p.finding && conhecida(p).isEmpty())
                ADD_FAILURE() << (p.window + ": " + p.check + ": " + p.detail + "\n  " + p.steps.join("\n  ")).toStdString();
        }
        EXPECT_GT(chaves, 0) << r.window.toStdString() << " tried no key: " << r.ending.toStdString();
    }
    for (const char* j : {"frm_Cad_Adm_1", "frm_Cad_Lojas_1", "frm_Cad_OrigemArq_1", "frm_Cad_DCon_1"})
        EXPECT_TRUE(janelas.contains(QLatin1String(j))) << j << " not tried; tried: " << janelas.join(", ").toStdString();
}

// The mirror of the keys above: the same registries, as RESTR, on rows of his own. Each is found,
// changed and saved, and deleted, and none of these writes is refused as reaching what is not his;
// no row not his is written.
TEST(Cerca, ChavesDeleNosCadastros) {
    double segundos = 0;
    const QList<robot::WindowResult> resultados =
        tentar(robot::menuWindows(), kUsuario, "oper1234", &segundos,
               [](const QList<robot::Window>& janelas, const QString& modelo) { return comChaves(janelas, modelo, true); });
    const QString relatorio = robot::report(resultados, segundos, kBudget, conhecida);
    QFile arquivo(robot::reportFile("robot-cerca-chaves-dele.txt"));
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) arquivo.write(relatorio.toUtf8());
    std::cout << "(the pass's report: " << arquivo.fileName().toStdString() << ")\n";
    QStringList janelas;
    for (const robot::WindowResult& r : resultados) {
        janelas << r.window;
        int chaves = 0;
        for (const robot::Problem& p : r.problems) {
            const QString passos = p.window + ": " + p.check + ": " + p.detail + "\n  " + p.steps.join("\n  ");
            if (p.check == "key") {
                ++chaves;
                // A row of his the key pass could not bring up is listed: the trial's typing of a key
                // is no proof that the window refuses it.
                if (!p.detail.startsWith("read")) std::cout << "his own row not found: " << passos.toStdString() << "\n";
                EXPECT_FALSE(p.detail.contains("Esta operação alcança dados")) << "his own row refused: " << passos.toStdString();
            } else if (!p.finding && conhecida(p).isEmpty()) {
                ADD_FAILURE() << passos.toStdString();
            }
        }
        EXPECT_GT(chaves, 0) << r.window.toStdString() << " tried no key: " << r.ending.toStdString();
    }
    for (const char* j : {"frm_Cad_Adm_1", "frm_Cad_Lojas_1", "frm_Cad_CodOrigem_1", "frm_Cad_DCon_1"})
        EXPECT_TRUE(janelas.contains(QLatin1String(j))) << j << " not tried; tried: " << janelas.join(", ").toStdString();
}
