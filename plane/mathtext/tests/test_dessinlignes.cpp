#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/textesbase.h"
#include "base/gardes.h"
#include "dessin.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/polices.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/memory.h"
#include "testing/substituts.h"

using namespace vr;
using plat::DrawKind;
using plat::RecorderDc;

namespace {

using DessinLignes = vrtest::DessinMath;
using vrtest::TexteEcrit;
using vrtest::textes;

const TexteEcrit* cherche(const std::vector<TexteEcrit>& t, const std::string& texte) {
    for (const TexteEcrit& e : t)
        if (e.texte == texte) return &e;
    return nullptr;
}

// Draws one line at size 0, column 0, line 0 as the plane library's callers do.
void ligne(RecorderDc& dc, std::string_view texte, std::int32_t styleTexte = 0) {
    std::int32_t couleurExpression = 1, couleurTexte = 1, styleExpression = 0;
    ExpFormColExpColTxtTypExpTypTxtTaille(dc, texte, couleurExpression, 0, 0, couleurTexte, styleExpression, styleTexte,
                                          0);
}

}  // namespace

TEST_F(DessinLignes, TextAndExpressionPartsOnOneLine) {
    RecorderDc dc;
    ligne(dc, "a \\x/2\\ b");
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 6u);  // a, space, x, 2, space, b: spaces take their cells too
    const TexteEcrit* a = cherche(t, "a");
    const TexteEcrit* b = cherche(t, "b");
    const TexteEcrit* x = cherche(t, "x");
    ASSERT_TRUE(a && b && x);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(x->x, 20);  // the fraction at cell 2, its numerator centred
    EXPECT_LT(x->y, 0);
    EXPECT_EQ(b->x, 40);  // after the fraction (2 cells) and a space
    EXPECT_EQ(b->y, 0);
    EXPECT_EQ(dc.saveDepth(), 0);
    EXPECT_EQ(dc.currentObject(plat::ObjectType::Font), plat::getStockObject(plat::SYSTEM_FONT));
}

TEST_F(DessinLignes, UnclosedExpressionIsTextAndFinalExpressionLeavesThePointAfterIt) {
    RecorderDc dc;
    ligne(dc, "a \\b");
    auto t = textes(dc);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[2].texte, "b");
    EXPECT_EQ(t[2].x, 16);

    // The current point ends after the line, or after an expression that ends it.
    std::int32_t se = 0, ce = 1;
    dessineLigneMath(dc, "a \\x/2\\ b", 0, 0, 0, se, ce);
    EXPECT_EQ(dc.currentPosition().x, 48);
    dessineLigneMath(dc, "a\\x+1\\", 0, 0, 1, se, ce);
    EXPECT_EQ(dc.currentPosition().x, std::lround((1 + 3.2) * 8));
    EXPECT_EQ(dc.currentPosition().y, 15);
    plat::deleteObject(dc.selectObject(plat::getStockObject(plat::SYSTEM_FONT)));
}

TEST_F(DessinLignes, StyleCodesCarryIntoExpressions) {
    RecorderDc dc;
    ligne(dc, "$gx \\y\\");
    auto t = textes(dc);
    ASSERT_TRUE(cherche(t, "x") && cherche(t, "y"));
    EXPECT_EQ(cherche(t, "x")->poids, plat::FW_BOLD);
    EXPECT_EQ(cherche(t, "y")->poids, plat::FW_BOLD);

    dc.clear();
    ligne(dc, "$gx \\y\\ $mz \\w\\");
    t = textes(dc);
    ASSERT_TRUE(cherche(t, "z") && cherche(t, "w"));
    EXPECT_EQ(cherche(t, "z")->poids, plat::FW_NORMAL);
    EXPECT_EQ(cherche(t, "w")->poids, plat::FW_NORMAL);

    // Colour and style in force at the end come back.
    std::int32_t ce = 0, ct = 1, se = 0, st = 0;
    ExpFormColExpColTxtTypExpTypTxtTaille(dc, "a$rb$ic", ce, 0, 0, ct, se, st, 0);
    EXPECT_EQ(ct, 0xFF);
    EXPECT_EQ(ce, 0xFF);
    EXPECT_EQ(st, 1);
}

TEST_F(DessinLignes, MultiLineTextsStackTheirLines) {
    struct Cas {
        const char* texte;
        int yDeB;
    } cas[] = {{"a\r\n\r\nb", 30}, {"a\nb", 15}, {"a\rb", 15}, {"a\xB6\xB6" "b", 30}};
    for (const Cas& c : cas) {
        RecorderDc dc;
        expformTexte(dc, c.texte, 0, 0);
        const auto t = textes(dc);
        ASSERT_TRUE(cherche(t, "b")) << c.texte;
        EXPECT_EQ(cherche(t, "b")->y, c.yDeB) << c.texte;
        EXPECT_EQ(cherche(t, "b")->x, 0) << c.texte;
    }
}

TEST_F(DessinLignes, LeadingBraceSpansTheLines) {
    RecorderDc dc;
    expformTexte(dc, "{un\rdeux\rtrois", 2, 1);
    const auto t = textes(dc);
    ASSERT_TRUE(cherche(t, "u"));
    EXPECT_EQ(cherche(t, "u")->x, 24);  // one cell to the right of column 2
    EXPECT_EQ(cherche(t, "u")->y, 15);
    std::vector<plat::Point> accolade;
    for (const auto& e : dc.calls())
        if (e.call.kind == DrawKind::Polyline) accolade = e.call.points;
    ASSERT_EQ(accolade.size(), 11u);
    EXPECT_EQ(accolade[1].x, 16);  // in the cell before the lines
    EXPECT_EQ(accolade[0].y, 15);  // from the top of the first line
    EXPECT_EQ(accolade[10].y, 60);  // three lines high
}

TEST_F(DessinLignes, KrVariantAndItemsKeepTheCallersValues) {
    RecorderDc dc;
    KRexpformTailleTypCol(dc, "a\\b\\", 0, 0, 0, 2, 0xFF);
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(dc.texts()[0].state.textColor, 0xFFu);
    EXPECT_EQ(t[1].poids, plat::FW_BOLD);

    TItemChaineMath item;
    creeItemChaineMath(item, "\\x/2\\");
    EXPECT_EQ(item.largeur, 16);
    EXPECT_EQ(item.dessus, -9);
    EXPECT_EQ(item.texte.back(), '\0');
    dc.clear();
    dessineItemChaineMath(item, dc, 1, 16, 30, 1);
    ASSERT_FALSE(dc.texts().empty());
    EXPECT_EQ(dc.texts()[0].state.font.weight, plat::FW_BOLD);  // expressions of items are bold
}

TEST_F(DessinLignes, EntryPointsStopOnRangeErrors) {
    RecorderDc dc;
    ::expformTexte(&dc, "abc", 5e9, 0);
    EXPECT_TRUE(dc.texts().empty());
    ::expformTexte(&dc, nullptr, 0, 0);
    ::expformTexte(nullptr, "a", 0, 0);
    const base::ChaineCourte ab = base::ChaineCourte::de("ab");
    std::int32_t ce = 0, ct = -4, se = 0, st = 0;
    ::ExpFormColExpColTxtTypExpTypTxtTaille(&dc, &ab, &ce, 0, 0, &ct, &se, &st, 0);
    EXPECT_TRUE(dc.texts().empty());
    EXPECT_EQ(dc.saveDepth(), 0);
    ::KRexpformTailleTypCol(&dc, &ab, 0, 1, 1, 0, 1);
    EXPECT_EQ(dc.texts().size(), 2u);
}

TEST_F(DessinLignes, PictureCopyUpTo900Pixels) {
    vktest::BoitesNotees boites;
    base::ValeurPendant<base::FonctionPhrase> phrases(base::phraseDeNumeroBase, vktest::phraseNumerotee);
    const std::size_t blocs = plat::globalBlockCount();

    EXPECT_EQ(::copieDessinTexte(""), 0);
    std::string soixante;
    for (int i = 0; i < 60; ++i) soixante += "a\r";
    EXPECT_EQ(::copieDessinTexte(soixante.c_str()), 1);  // 60 lines of 15 pixels
    const auto image = plat::lastClipboardPicture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->record.mm, plat::MM_ANISOTROPIC);
    EXPECT_EQ(image->record.xExt, 8 * 27);
    EXPECT_EQ(image->record.yExt, 900 * 27);
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_TRUE(vr::saveDCautorise());

    EXPECT_EQ(::copieDessinTexte((soixante + "b").c_str()), 0);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "phrase 11445");
    EXPECT_EQ(boites.demandes[0].caption, "phrase 11444");
    EXPECT_EQ(boites.demandes[0].style & 0xFF, 48u);
    EXPECT_EQ(plat::lastClipboardPicture()->record.yExt, 900 * 27);  // left as it was

    plat::openClipboard(0);
    plat::emptyClipboard();
    plat::closeClipboard();
    EXPECT_EQ(plat::globalBlockCount(), blocs);
}

// A sheet of sample expressions for a person to look at: feuille-expressions.png in the
// test's build folder.
TEST_F(DessinLignes, SheetOfSampleExpressions) {
    plat::ensureGuiApplication();
    plat::ImageDc dc(560, 460);
    const char* exemples[] = {
        "Fraction \\(a+b)/(c-d)\\ et radical \\sqrt(x^2+1)\\",
        "Puissances \\x^(n+1)\\, indices \\u_(n+1)\\ et \\e^(-x^2)\\",
        "Somme \\sigma(k=1,n,k^2)\\ et int\xE9grale \\integrale(0,1,x^2+1,x)\\",
        "Vecteur \\vec(A,B)\\, norme \\norm(vec(u))\\, produit \\2*3\\",
        "Ensemble \\[0,1[U{2}\\ et condition \\x>=0 et x<>1\\",
        "Grec \\~a+~b=~p\\, $rcouleur$n et $gstyle$m, ~p~q~s",
        "Limite \\lim(x,0,sin(x)/x)\\ et \\cnp(n,k)\\",
        "Arcs \\hat(A*B)+arc(C*D)\\, valeur absolue \\abs(x-1)\\, \\[0;+inf[\\",
    };
    double l = 1;
    for (const char* e : exemples) {
        expformTexte(dc, e, 1, l);
        l += 3.5;
    }
    EXPECT_TRUE(dc.savePng(VK_DOSSIER_TESTS "/feuille-expressions.png"));
    int encre = 0;
    for (int y = 0; y < 460; y += 2)
        for (int x = 0; x < 560; x += 2) encre += dc.getPixel(x, y) != 0xFFFFFF;
    EXPECT_GT(encre, 500);
}
