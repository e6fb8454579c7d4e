#!/usr/bin/env python3
"""The check of type names: a tree where two rooms define one global type
fails it, naming both places; types of a file's own (an unnamed namespace, a
nested or local type, a declaration without body) and types in different
test programs do not; and the project passes."""
import os
import subprocess
import sys
import tempfile

RAIZ = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GUION = os.path.join(RAIZ, "scripts", "tipos_unicos")


def correr(raiz):
    r = subprocess.run([sys.executable, GUION, raiz], capture_output=True, text=True)
    return r.returncode, r.stdout


def arbol(carpeta, archivos):
    for ruta, texto in archivos.items():
        completa = os.path.join(carpeta, ruta)
        os.makedirs(os.path.dirname(completa), exist_ok=True)
        with open(completa, "w", encoding="utf-8") as f:
            f.write(texto)


CASOS = [
    # (what, files, names reported)
    ("two rooms, one global struct",
     {"src/definitions/a.h": "namespace tazvel {\nstruct Filtro { int a; };\n}\n",
      "src/payroll/b.h": "namespace tazvel {\nstruct Filtro : Base { double b; };\n}\n"},
     ["Filtro"]),
    ("a test folder's file against the program",
     {"src/payroll/b.h": "enum class Orden : int { A };\n",
      "tests/payroll/prueba.cpp": "enum class Orden { B };\n"},
     ["Orden"]),
    ("a file's own types",
     {"src/definitions/a.cpp": "namespace {\nstruct Filtro { int a; };\n}\n"
                               "struct Caja { struct Filtro { int c; }; };\n"
                               "void f() { struct Local { int d; }; }\n",
      "src/payroll/b.h": "struct Filtro { double b; };\nstruct Local;\n"
                         "// struct Caja { int x; };\nconst char* s = \"struct Caja {\";\n"},
     []),
    ("two test programs",
     {"tests/payroll/p.cpp": "struct Feriados { int a; };\n",
      "tests/workers/p.cpp": "struct Feriados { int b; };\n"},
     []),
]


def main():
    fallos = []
    for que, archivos, esperados in CASOS:
        with tempfile.TemporaryDirectory(prefix="tipos_unicos_") as carpeta:
            arbol(carpeta, archivos)
            rc, salida = correr(carpeta)
        nombrados = sorted(l.split()[2] for l in salida.splitlines() if l.startswith("El tipo "))
        if rc != (1 if esperados else 0) or nombrados != sorted(esperados):
            fallos.append(f"{que}: código {rc}, salida:\n{salida}")
        for nombre in esperados:
            linea = next(l for l in salida.splitlines() if l.startswith(f"El tipo {nombre} "))
            if linea.count(":") < 3:
                fallos.append(f"{que}: no nombra ambos lugares: {linea}")
    rc, salida = correr(RAIZ)
    if rc != 0:
        fallos.append(f"el proyecto: código {rc}, salida:\n{salida}")
    for f in fallos:
        print(f)
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
