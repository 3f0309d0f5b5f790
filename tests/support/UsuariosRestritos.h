#pragma once
// Two users of the operators' profile (every window and report granted), made on a fresh base:
// RESTRITO with one top store, 105, which has none below it, and one administrator, 02; SEMLOJA
// with administrator 01 and no store.
namespace usuarios_restritos {

inline constexpr const char* kSql = R"(
    INSERT INTO cnc_usuario
      SELECT (jsonb_populate_record(NULL::cnc_usuario, to_jsonb(u) || jsonb_build_object('usu_nome_usuario', n))).*
        FROM cnc_usuario u, unnest(ARRAY['RESTRITO', 'SEMLOJA']) n WHERE u.usu_nome_usuario = 'OPERADOR';
    INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('RESTRITO', '02'), ('SEMLOJA', '01');
    INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('RESTRITO', 105);)";

// The same with RESTRITO holding a second top store, MATRIZ NORTE (200, with 201 to 204 below
// it; 204 inactive).
inline constexpr const char* kMatrizNorte =
    "INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('RESTRITO', 200)";

}  // namespace usuarios_restritos
