-- Bank holidays of the current and the next year (the national holidays of fixed date), and two
-- CDI tables with every term from 1 to 360 days, the first of them used by a proposal.
INSERT INTO cnc_feriado_bancario (Fer_Data_Feriado, Fer_Descricao, Usuario_Altr, Data_Hora_Altr)
SELECT make_date(a.ano, f.mes, f.dia), f.descricao, 'ADMIN', make_timestamp(a.ano - 1, 12, 1, 9, 0, 0)
  FROM (SELECT extract(year FROM zel_hoje())::int + n AS ano FROM generate_series(0, 1) n) a
 CROSS JOIN (VALUES (1, 1, 'Confraternização Universal'), (4, 21, 'Tiradentes'), (5, 1, 'Dia do Trabalho'),
                    (9, 7, 'Independência do Brasil'), (10, 12, 'Nossa Senhora Aparecida'), (11, 2, 'Finados'),
                    (11, 15, 'Proclamação da República'), (11, 20, 'Dia da Consciência Negra'),
                    (12, 25, 'Natal')) f(mes, dia, descricao)
ON CONFLICT (Fer_Data_Feriado) DO NOTHING;

INSERT INTO cnc_recebiveis_cdi (Data_Referencia, Prazo_Dias, Taxa_DI_Dias_Corridos, Taxa_DI_Dias_Uteis, Usuario_Altr,
        Data_Hora_Altr)
SELECT t.ref, p, round((t.base + p / 360.0 * 0.40)::numeric, 4), round((t.base + 0.25 + p / 360.0 * 0.40)::numeric, 4),
       'ADMIN', t.ref + interval '9 hours'
  FROM (VALUES ('2024-06-28'::date, 10.10), ('2024-07-31'::date, 10.05)) t(ref, base)
 CROSS JOIN generate_series(1, 360) p;

UPDATE cnc_recebiveis_proposta
   SET NSU_CDI = (SELECT NSU_CDI FROM cnc_recebiveis_cdi WHERE Data_Referencia = '2024-06-28' AND Prazo_Dias = 30)
 WHERE NSU_Proposta = 9900001;

-- The holidays' search list checks itself against the menu-option table.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad, Sequencial_Opcao_Menu) VALUES
    (9281, NULL, 'Localizar Cadastros de Feriado Bancário', 'frm_Cad_Feriado_2', ' ', NULL)
ON CONFLICT (Cod_Opcao_Menu) DO NOTHING;
