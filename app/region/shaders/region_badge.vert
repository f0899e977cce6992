// The LR badges of the region scene: camera-facing instances drawn over
// everything else. The clip-space depth is pinned to 0, which lies in front
// of anything the camera frames whichever depth range the graphics API
// uses, so no terrain, prop or cloud hides a badge.
VARYING vec2 badgeUV;

void MAIN()
{
    badgeUV = UV0;
    POSITION = INSTANCE_MODELVIEWPROJECTION_MATRIX * vec4(VERTEX, 1.0);
    POSITION.z = 0.0;
}
