// The ladder test fixture.
#include "ladder/core/ladder_fixture.h"

#include <cctype>

namespace brenvik::ladder::test {

namespace {

// "I0.1" -> list and position; "T37" -> timer list position 37.
void scegliTesto(CONTROLLI& s, const std::string& operando) {
    std::size_t i = 0;
    while (i < operando.size() && std::isalpha(static_cast<unsigned char>(operando[i])))
        ++i;
    const std::string area = operando.substr(0, i);
    const std::string numero = operando.substr(i);
    const std::size_t punto = numero.find('.');
    s.area_scelta = area;
    if (punto == std::string::npos) {
        const int n = std::stoi(numero);
        s.byte_scelto = n / 10;
        s.bit_scelto = n % 10;
    } else {
        s.byte_scelto = std::stoi(numero.substr(0, punto));
        s.bit_scelto = std::stoi(numero.substr(punto + 1));
    }
}

} // namespace

Schema::Schema() {
    s.collega_vista(&vista);
    s.inizializza_stato();
    s.azzera_vista();
}

bool Schema::drop(int codice, int riga, int colonna, double dx, double dy) {
    s.inizia_trascinamento();
    return s.rilascia(codice, CONTROLLI::xCentro(colonna) + dx, CONTROLLI::yCentro(riga) + dy);
}

void Schema::contatto(int riga, int colonna, const std::string& operando, int codice) {
    drop(codice, riga, colonna);
    s.predefinito(Picker::Ingressi_f);
    scegliTesto(s, operando);
    s.conferma_contatto();
}

void Schema::uscita(int riga, int colonna, const std::string& operando, int codice,
                    const std::string& conteggio) {
    drop(codice, riga, colonna);
    s.predefinito(Picker::Uscite);
    scegliTesto(s, operando);
    s.conferma_uscita(conteggio);
}

void Schema::paralleloConBobina() {
    contatto(1, 2, "I0.0");
    uscita(1, 9, "Q0.0");
    drop(START_PARALLELO, 1, 2);
    contatto(2, 2, "I0.1");
    drop(LINEA, 2, 3);
    drop(CHIUDI_PARALLELO, 2, 3);
}

std::string Schema::riga(int r) const {
    std::string out;
    for (int c = 1; c <= s.n_colonne(); ++c) {
        const Cella_KOP x = s.griglia.leggi(r, c);
        std::string t = x.codice == VUOTO ? "." : std::to_string(x.codice);
        if (x.apre_sotto) t += "a";
        if (x.unisce_sotto) t += "u";
        if (x.fine_ramo_sotto) t += "s";
        if (x.fine_ramo_sopra) t += "p";
        if (x.fine_contatti) t += "f";
        if (!out.empty()) out += " ";
        out += t;
    }
    return out;
}

std::vector<std::string> Schema::righe() const {
    std::vector<std::string> out;
    for (int r = 1; r <= s.n_righe(); ++r)
        out.push_back(riga(r));
    return out;
}

} // namespace brenvik::ladder::test
