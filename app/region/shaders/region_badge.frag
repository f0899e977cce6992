// The LR badge image as it is drawn (straight alpha, no lighting).
VARYING vec2 badgeUV;

void MAIN()
{
    FRAGCOLOR = texture(badgeImage, badgeUV);
}
