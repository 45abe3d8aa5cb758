/*
 * Checks how screen records live: allocated by category, deep-copied, freed, and held in the
 * figure's drawing block. The fixture registers the block's hooks first, so the last test can
 * release the whole block through crochetsFigure(). Records are reached through a reference to
 * their slot, which allocation fills and release sets back to null; a null slot means the object
 * has no record.
 */
#include <gtest/gtest.h>

#include "dessinsessai.h"
#include "space/model/nouvellefigure.h"
#include "space/solids/dessinecran.h"

namespace kr {
namespace {

class BlocDessin : public essai::Dessins {
protected:
    void SetUp() override {
        Dessins::SetUp();
        enregistreBlocDessin();
    }
};

TEST_F(BlocDessin, chaqueCategorieDessineeRecoitUnEnregistrementDeSonGenre) {
    struct Cas {
        TcategorieObjet categorie;
        std::uint8_t genre;
    };
    for (const Cas c : {Cas{categoriePoint, genreDessinPoint}, Cas{categorieDemiDroite, genreDessinLigne},
                        Cas{categorieAxeGradue, genreDessinAxe}, Cas{categorieCourbe, genreDessinCourbe},
                        Cas{categorieAffichage, genreDessinAffichage}, Cas{categoriePatron, genreDessinPolyedre},
                        Cas{categorieSphere, genreDessinSphere}, Cas{categorieTroncCone, genreDessinCylindre},
                        Cas{categorieMaillage, genreDessinMaillage}}) {
        TdessinObjet* d = nullptr;
        alloueDessinObjet(c.categorie, d);
        ASSERT_NE(d, nullptr) << int(c.categorie);
        EXPECT_EQ(d->genre, c.genre) << int(c.categorie);
        TdessinObjet* garde = d;
        // The slot is already taken, so the call changes nothing, even when the category asked for
        // differs; a record must be freed before its slot can take another kind.
        alloueDessinObjet(categoriePoint, d);  // a record already there stays
        EXPECT_EQ(d, garde);
        libereDessinObjet(d);
        EXPECT_EQ(d, nullptr);
    }
    // These categories have no screen record: the pointer stays null, so a caller must test it
    // before use.
    for (const TcategorieObjet sans : {categorieReel, categoriePlan, categorieCalotte, categorieVecteur}) {
        TdessinObjet* d = nullptr;
        alloueDessinObjet(sans, d);
        EXPECT_EQ(d, nullptr) << int(sans);
    }
}

TEST_F(BlocDessin, uneCopieNePartageAucuneHachure) {
    TdessinObjet* source = nullptr;
    alloueDessinObjet(categoriePolyedre, source);
    auto& p = commeDessin<TdessinPolyedre>(*source);
    p.nombreFaces = 2;
    // faces[0] stays null, which lets the copy be checked for both a filled and an empty face.
    p.faces[1] = new ThachuresEcran;
    p.faces[1]->nombre = 7;
    TdessinObjet* copie = nullptr;
    copieDessinObjet(source, copie);
    auto& c = commeDessin<TdessinPolyedre>(*copie);
    ASSERT_NE(c.faces[1], nullptr);
    EXPECT_NE(c.faces[1], p.faces[1]);
    EXPECT_EQ(c.faces[1]->nombre, 7);
    EXPECT_EQ(c.faces[0], nullptr);
    libereDessinObjet(source);  // the copy keeps its own
    EXPECT_EQ(c.faces[1]->nombre, 7);
    // commeDessin compares the record's kind with the type asked for and throws on a mismatch.
    EXPECT_THROW(commeDessin<TdessinSphere>(*copie), base::ErreurIntervalle);
    // A null source empties the destination instead of leaving the old copy there.
    copieDessinObjet(nullptr, copie);
    EXPECT_EQ(copie, nullptr);
}

TEST_F(BlocDessin, leBlocCopieSesEnregistrementsEtGardeSonTampon) {
    TdessinObjet*& place = placeDessin(f, 20);
    alloueDessinObjet(categorieCercle, place);
    commeDessin<TdessinCourbe>(*place).hachures = new ThachuresEcran;
    f.blocDessin->legendeEtape = "Pas 3";
    f.blocDessin->tampon = std::make_unique<plat::ImageDc>(10, 10);
    // Object 6 has no slot: asking for its place throws, while reading it just gives null.
    EXPECT_THROW(placeDessin(f, 6), base::ErreurIntervalle);
    EXPECT_EQ(dessinObjet(f, 6), nullptr);

    TblocDessin* cible = nullptr;
    creeBlocDessin(cible);
    // Slots are indexed by object number minus premierObjetDessine. The target holds a record for
    // object 30 and the source none, so the copy has to clear it.
    TdessinObjet*& ancien = cible->dessins[30 - premierObjetDessine];
    alloueDessinObjet(categoriePoint, ancien);
    copieBlocDessin(*f.blocDessin, *cible);
    EXPECT_EQ(cible->legendeEtape, "Pas 3");
    EXPECT_EQ(cible->tampon, nullptr);
    EXPECT_EQ(cible->dessins[30 - premierObjetDessine], nullptr);
    ASSERT_NE(cible->dessins[20 - premierObjetDessine], nullptr);
    EXPECT_NE(commeDessin<TdessinCourbe>(*cible->dessins[20 - premierObjetDessine]).hachures, nullptr);
    libereBlocDessin(cible);
    EXPECT_EQ(cible, nullptr);

    retireDessinObjet(f, 20);
    EXPECT_EQ(dessinObjet(f, 20), nullptr);
    alloueDessinObjet(categorieSphere, placeDessin(f, 21));
    commeDessin<TdessinSphere>(*dessinObjet(f, 21)).reseau = new TreseauEcran;
    // A freed figure frees its block with everything in it (the sanitizer build sees a leak).
    ASSERT_NE(crochetsFigure().libereBlocDessin, nullptr);
    crochetsFigure().libereBlocDessin(f);
    EXPECT_EQ(f.blocDessin, nullptr);
}

}  // namespace
}  // namespace kr
