-- Report window demo: the report codes the menu table may still lack, and an ordinary user
-- whose profile grants the window and only two of its reports (4611 and 4640), besides the
-- "Sistema" menu, so that he can change his password and leave through Sair.
-- Password of RELATORIO: "rela1234".

INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Sequencial_Opcao_Menu)
SELECT c, 4600, 'Relatório ' || c, 'Relatório ' || c, c - 4600
FROM unnest(ARRAY[4610,4611,4612,4613,4614,4615,4616,4617,4618,4619,4620,4621,4622,4623,4624,
                  4625,4626,4627,4628,4632,4633,4634,4637,4638,4639,4640]) c
WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = c);

INSERT INTO crm_perfil (Codigo, Descricao, Codigo_Perfil_Superior) VALUES (4, 'Relatórios', 3)
ON CONFLICT DO NOTHING;
INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema)
SELECT c, 4, 'Zel' FROM unnest(ARRAY[1, 1000, 1100, 4000, 4600, 4611, 4640]) c
ON CONFLICT DO NOTHING;

INSERT INTO cnc_usuario (Usu_Nome_Usuario, Usu_Senha, Usu_Habilitado, Usu_Data_Acesso, Usu_Data_Ativacao,
                         Perf_Codigo_Interno_Perfil, Usu_Nome_Completo, Usu_Cargo, Usu_Setor, Usu_Centro_Custo) VALUES
    ('RELATORIO', zel_cripto_senha('rela1234'), 'S', zel_hoje(), zel_hoje(), 4, 'Usuário de Relatórios',
     'Assistente', 'Controladoria', '11144477735')
ON CONFLICT DO NOTHING;
INSERT INTO cnc_usuario_senhas (Usu_Nome_Usuario, Usu_Senha, Data_Hora_Incl)
SELECT 'RELATORIO', zel_cripto_senha('rela1234'), zel_agora() - interval '10 days'
WHERE NOT EXISTS (SELECT 1 FROM cnc_usuario_senhas WHERE Usu_Nome_Usuario = 'RELATORIO');

-- One administrator and the second top store's hierarchy, as the inquiry user.
INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin)
SELECT 'RELATORIO', Adm_Codigo_Admin FROM (SELECT Adm_Codigo_Admin FROM cnc_administradora ORDER BY 1 OFFSET 1 LIMIT 1) a
ON CONFLICT DO NOTHING;
INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja)
SELECT 'RELATORIO', Loj_Numero_Loja FROM (SELECT Loj_Numero_Loja FROM cnc_loja WHERE Loj_Numero_Loja_Sup IS NULL ORDER BY 1 OFFSET 1 LIMIT 1) l
ON CONFLICT DO NOTHING;
