#pragma once
// A space figure read from its text as the loaded library reads it: the templates and keywords
// of the installed language, the computations of every construction, and the text's hooks
// (names, lists, arguments, definitions, writer, reader, prototypes). Every hook table and the
// language come back at the end of the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/tablepartagee.h"
#include "platform/cp1252.h"
#include "space/foundation/modeles.h"
#include "space/model/constructions/fonctions.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/lieux.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/constructions/nombres.h"
#include "space/model/constructions/points.h"
#include "space/model/commandes.h"
#include "space/model/crochets.h"
#include "space/model/moteur.h"
#include "space/model/nouvellefigure.h"
#include "space/model/prototypes.h"
#include "space/model/tests/objetessai.h"
#include "space/solids/calculssolides.h"
#include "space/solids/mouvement.h"
#include "space/text/argumentscommande.h"
#include "space/text/definitions.h"
#include "space/text/ecriture.h"
#include "space/text/execution.h"
#include "space/text/lecture.h"
#include "space/text/listes.h"
#include "space/text/noms.h"
#include "space/text/parametreslibres.h"
#include "testing/substituts.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr::essai {

class TexteLuEspace : public ::testing::Test {
protected:
    FigureNeuve figure;
    TfigureKorimble& f = *figure;
    vktest::BoitesNotees boites;

    void SetUp() override {
        creationAvant_ = crochetsCreation;
        texteAvant_ = crochetsTexte;
        commandesAvant_ = crochetsCommandes();
        crochetsCommandes().placeObjetsLibres = placeObjetsLibres;
        langueAvant_ = table().langue;
        langueSauveeAvant_ = table().langueSauvee;
        installeLangue(1);
        enregistreCalculsConstructions();
        installePrototypes();
        installeCrochetsNoms();
        installeCrochetsListes();
        installeCrochetsArguments();
        installeCrochetsParametresLibres();
        installeCrochetsDefinitions();
        installeCrochetsEcriture();
        installeCrochetsLecture();
        demarrageDiffereAvant_ = demarrageDiffere;
        // As in a window of a figure's default size.
        f.rectangleClient = {0, 0, largeurFigureSansFenetre, hauteurFigureSansFenetre};
    }
    void TearDown() override {
        demarrageDiffere = demarrageDiffereAvant_;
        installeLangue(langueAvant_);
        table().langueSauvee = langueSauveeAvant_;
        crochetsCreation = creationAvant_;
        crochetsTexte = texteAvant_;
        crochetsCommandes() = commandesAvant_;
    }

    static TtableDesVariablesPartagees& table() { return *VRTableDesVariablesPartagees(); }
    // The user's language, with its templates and keywords.
    static void installeLangue(TcodeLangue langue) {
        table().langue = langue;
        table().langueSauvee = langue;
        reconnaissancePhrases().construitAtomesMotsCles();
        reconnaissancePhrases().construitTableModeles(langue);
    }
    // Texts of the tests are written in UTF-8.
    static std::string cp(std::string_view utf8) { return plat::utf8ToCp1252(utf8); }
    static std::string utf8(std::string_view t) { return plat::cp1252ToUtf8(t); }
    static std::string joint(const std::vector<std::string>& lignes) {
        std::string t;
        for (std::size_t k = 0; k < lignes.size(); ++k) t += (k ? "\r\n" : "") + lignes[k];
        return cp(t);
    }
    std::int32_t lit(TfigureKorimble& g, const std::vector<std::string>& lignes, std::uint8_t mode = 1) {
        return litTexteFigure(g, joint(lignes), mode);
    }
    std::int32_t lit(const std::vector<std::string>& lignes, std::uint8_t mode = 1) { return lit(f, lignes, mode); }
    static std::string ecrit(const TfigureKorimble& g) {
        std::string t;
        EXPECT_EQ(ecritTexteFigure(g, t), 0);
        return t;
    }

private:
    CrochetsCreation creationAvant_;
    CrochetsTexte texteAvant_;
    CrochetsCommandes commandesAvant_;
    TcodeLangue langueAvant_ = 1;
    TcodeLangue langueSauveeAvant_ = 1;
    bool demarrageDiffereAvant_ = true;
};

}  // namespace kr::essai
