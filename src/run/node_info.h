#pragma once
// What the player knows of a map node, as a long press or a hover on it tells: never more
// than the map and the option bar have shown. A node the piece has not stood on tells only
// what its marker shows (a way out, an encounter, an enemy the probe sensed); one it has
// stood on also lists its containers, searched or not, its encounters, its ways on and its
// enemies — by name only once probed.
#include <string>

class 节点类;

std::string 节点所知(const 节点类& 节点, int 地图难度);
