-- Activity-log rows of several users and screens in March 2024, some written without a record
-- (no field values), one at the last second of a day.
INSERT INTO CNC_LOG_ATIVIDADE (Codigo_Usuario, Cod_Opcao_Menu, Auditoria_Ativ, Valor_Campos, Data_Hora_Ativ)
SELECT u.nome, o.cod, 'CNC_CONS_ADMIN NULL, NULL', CASE WHEN (d + o.ordem) % 3 = 0 THEN NULL ELSE 'Adm_Codigo_Admin=0' || (d % 5 + 1) || '; ' END,
       timestamp '2024-03-01 08:00' + (d || ' days')::interval + (o.ordem * 37 || ' minutes')::interval
  FROM generate_series(0, 13) AS d
 CROSS JOIN (VALUES ('ADMIN'), ('OPERADOR')) u(nome)
 CROSS JOIN LATERAL (SELECT Cod_Opcao_Menu AS cod, row_number() OVER (ORDER BY Cod_Opcao_Menu) AS ordem
                       FROM opcao_menu WHERE Descr_Acesso <> '' ORDER BY Cod_Opcao_Menu LIMIT 3) o;
INSERT INTO CNC_LOG_ATIVIDADE (Codigo_Usuario, Cod_Opcao_Menu, Auditoria_Ativ, Valor_Campos, Data_Hora_Ativ)
SELECT 'OPERADOR', min(Cod_Opcao_Menu), 'Exportação de Saldo em Aberto p/ C:\saida.txt', NULL, timestamp '2024-03-07 23:59:59'
  FROM opcao_menu WHERE Descr_Acesso <> '';
