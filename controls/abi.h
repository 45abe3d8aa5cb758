#pragma once
/* What a host program sees of a figure control, whichever it is (libVR0.so, libKR0.so): one
   small C interface, bound by dlsym. Texts are zero-terminated Windows-1252. Texts a control
   hands back belong to it and stay valid until the next call on the same control (or, for those
   of no control, for as long as the library stays loaded). */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VK_CONTROLE_EXPORT __attribute__((visibility("default")))

/* The kinds of value a member takes and gives. */
enum {
    VK_VIDE = 0,
    VK_BOOLEEN = 1,
    VK_OCTET = 2,
    VK_ENTIER16 = 3,
    VK_ENTIER32 = 4,
    VK_REEL = 5,
    VK_TEXTE = 6,
};

/* One value: `entier` for the boolean (0 or 1), byte and integer kinds, `reel` for the real,
   `texte` for the text (never null in a text). */
typedef struct VKvariant {
    int32_t genre;
    int32_t entier;
    double reel;
    const char* texte;
} VKvariant;

/* Members: methods, and properties as a get followed by a let. */
enum { VK_METHODE = 0, VK_LIT = 1, VK_ECRIT = 2 };

typedef struct VKmembre {
    const char* nom;
    int32_t genre;
    int32_t arguments; /* how many the call takes (a let: the value) */
    int32_t cache;     /* hidden from the host's browser */
} VKmembre;

typedef struct VKidentite {
    const char* bibliothequeTypes; /* "VR0" */
    int32_t versionMajeure;
    int32_t versionMineure;
    const char* aide;
    const char* guidBibliotheque;
    const char* classe;
    const char* guidClasse;
    const char* interfaceParDefaut;
    const char* guidInterface;
    const char* interfaceEvenements;
    const char* guidEvenements;
    const char* versionFichier; /* "1.4.0.0" */
} VKidentite;

typedef struct VKcontrole VKcontrole;

/* The host's property bag: read gives 1 and the value when the key is there, 0 otherwise. */
typedef int32_t (*VKlitCle)(void* contexte, const char* cle, VKvariant* valeur);
typedef void (*VKecritCle)(void* contexte, const char* cle, const VKvariant* valeur);
/* Events 1 to 3, with their arguments. */
typedef void (*VKevenement)(void* contexte, int32_t id, const VKvariant* arguments, int32_t nombre);

/* Creation on a window of the layer: the control's own child window lies in it. */
VK_CONTROLE_EXPORT VKcontrole* VKControleCree(uintptr_t fenetreHote);
VK_CONTROLE_EXPORT uintptr_t VKControleFenetre(VKcontrole* controle);
/* Then either a new control, or its properties read from the bag. */
VK_CONTROLE_EXPORT void VKControleNouveau(VKcontrole* controle);
VK_CONTROLE_EXPORT void VKControleLitProprietes(VKcontrole* controle, VKlitCle lit, void* contexte);
VK_CONTROLE_EXPORT void VKControleEcritProprietes(VKcontrole* controle, VKecritCle ecrit, void* contexte);
/* The keys of the control's bag, its whole table in order, whatever a bag holds: a bag's lines of
   these keys are the control's (a key it does not write is at its default), every other line is
   the host's. */
VK_CONTROLE_EXPORT int32_t VKControleNombreCles(void);
VK_CONTROLE_EXPORT const char* VKControleCle(int32_t i);
/* Whether a property changed since the last writing of the properties, or the figure did with
   no notice yet: whether that writing would now write anything new. */
VK_CONTROLE_EXPORT int32_t VKControleModifie(VKcontrole* controle);
VK_CONTROLE_EXPORT void VKControleMontre(VKcontrole* controle);
VK_CONTROLE_EXPORT void VKControleDetruit(VKcontrole* controle);
VK_CONTROLE_EXPORT void VKControleAbonne(VKcontrole* controle, VKevenement evenement, void* contexte);

/* The members in interface order: a member's dispatch id is its position. */
VK_CONTROLE_EXPORT int32_t VKControleNombreMembres(void);
VK_CONTROLE_EXPORT const VKmembre* VKControleMembre(int32_t id);
/* 0 on success with the result; otherwise -1 and the failure's description. Arguments passed
   by reference are written back in place. */
VK_CONTROLE_EXPORT int32_t VKControleAppelle(VKcontrole* controle, int32_t id, VKvariant* arguments,
                                             int32_t nombre, VKvariant* resultat, const char** description);

VK_CONTROLE_EXPORT const VKidentite* VKControleIdentite(void);
/* The safety query: the options supported and enabled for untrusted callers and data (none);
   asking to enable any fails (-1), asking for none succeeds (0). */
VK_CONTROLE_EXPORT void VKControleOptionsSurete(uint32_t* supportees, uint32_t* activees);
VK_CONTROLE_EXPORT int32_t VKControleActiveOptionsSurete(uint32_t options);

/* The control's property page, made as a child of a window of the layer for the controls the
   host has selected (the page works on the first): null when the library has no page. The
   host tells it of a new selection and of apply; the page writes its edits at once. */
typedef struct VKpage VKpage;
VK_CONTROLE_EXPORT VKpage* VKPageCree(uintptr_t fenetreParent, VKcontrole* const* controles, int32_t nombre);
VK_CONTROLE_EXPORT uintptr_t VKPageFenetre(VKpage* page);
VK_CONTROLE_EXPORT void VKPageSelectionChangee(VKpage* page, VKcontrole* const* controles, int32_t nombre);
VK_CONTROLE_EXPORT void VKPageApplique(VKpage* page);
VK_CONTROLE_EXPORT void VKPageDetruit(VKpage* page);

#ifdef __cplusplus
}
#endif
