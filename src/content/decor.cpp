/*
 * Turns a scenery number into a picture and a placed sprite, then adjusts the few types that need
 * their own origin, turn or scale.
 */
#include "content/decor.h"

#include "platform/ressource.h"

const picture* decorPicture(int type)
{
    // The type is the index, so the order must stay as it is; 8 and 9 share a picture, as do 19
    // and 27.
    static const picture* const images[31] = {
        &img_decorLampe, &img_decorSpace, &img_decorDirectionnelles, &img_decorPilier,
        &img_decorPlateforme6432, &img_decorPlateforme9632, &img_decorGlass, &img_decorSupport,
        &img_pipe, &img_pipe, &img_oeil, &img_ouvertureEffect, &img_arbre, &img_trou,
        &img_couchetrou, &img_arbreDecorsFront, &img_arbreDecorsBack, &img_decorNoisette,
        &img_arbreDecors2Front, &img_arbreDecors2Back, &img_arbreDecors3Front,
        &img_arbreDecors4Back, &img_arbreDecors4Front, &img_arbreDecorsBossFront,
        &img_arbreDecors5Front, &img_tuyau, &img_arbreDecors6Front, &img_arbreDecors2Back,
        &img_arbreDecorsEndFront, &img_arbreDecorsEndBack1, &img_arbreDecorsEndBack2,
    };
    return type >= 0 && type <= 30 ? images[type] : nullptr;
}

decor::decor(int x, int y, int type)
{
    sprite.setPosition(float(x), float(y));
    image = decorPicture(type);
    // An unknown type stops here, before the null picture is used; it keeps only its position.
    if (!image)
        return;
    setImage(sprite, *image);
    switch (type) {
    case 8:
        sprite.setOrigin(3.f, 0.f);
        break;
    case 9:
        // The half turn is about this origin, so the picture's corner (0, 0) lands at (x + 35, y +
        // 96).
        sprite.setOrigin(35.f, 96.f);
        setAngle(sprite, 180.f);
        break;
    case 25:
        sprite.setScale(1.05f, 1.f);
        break;
    case 27:
        // Mirrored top to bottom, keeping its place.
        sprite.setScale(1.f, -1.f);
        // The flip is about the origin: at a height of 100, row 100 lands on y and row 0 on y +
        // 100.
        sprite.setOrigin(0.f, float(image->getSize().y));
        break;
    default:
        break;
    }
}
