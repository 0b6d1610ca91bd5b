// A stand-in for the map service's API in Node: runs a generated page's
// script and prints, as JSON, what it drew.
"use strict";
const fs = require("fs");
const vm = require("vm");

const log = {map: null, polylines: [], labels: [], arrows: [], bands: [], markers: [], circles: [], infoWindows: 0,
             listeners: 0};
const plain = (p) => ({lat: p.lat, lng: p.lng});
class LatLng { constructor(lat, lng) { this.lat = lat; this.lng = lng; } }
class Map {
  constructor(element, o) { log.map = {element, zoom: o.zoom, center: plain(o.center), type: o.mapTypeId}; }
}
class Polyline {
  constructor(o) { log.polylines.push({color: o.strokeColor, weight: o.strokeWeight, path: o.path.map(plain)}); }
}
class Marker {
  constructor(o) {
    this.position = o.position;
    this.content = o.content;
    if (o.label) log.labels.push({text: o.label.text, color: o.label.color, position: plain(o.position)});
    else if (o.icon && o.icon.url) log.markers.push({content: o.content, icon: o.icon.url, position: plain(o.position)});
    else log.arrows.push({rotation: o.icon.rotation, color: o.icon.fillColor, position: plain(o.position)});
  }
  addListener(name, f) { if (name === "click" && typeof f === "function") log.listeners++; }
}
class Circle {
  constructor(o) {
    this.center = o.center;
    this.stateInfo = o.stateInfo;
    log.circles.push({stroke: o.strokeColor, fill: o.fillColor, opacity: o.fillOpacity, info: o.stateInfo,
                      center: plain(o.center), radius: o.radius});
  }
  addListener(name, f) { if (name === "click" && typeof f === "function") log.listeners++; }
}
class Polygon {
  constructor(o) {
    log.bands.push({stroke: o.strokeColor, fill: o.fillColor, paths: o.paths.map(plain), center: plain(o.center),
                    info: o.stateInfo});
  }
  setMap() {}
  addListener(name, f) { if (name === "click" && typeof f === "function") log.listeners++; }
}
class InfoWindow { constructor() { log.infoWindows++; } }

const context = vm.createContext({
  google: {maps: {Map, Polyline, Marker, Polygon, Circle, LatLng, InfoWindow, SymbolPath: {FORWARD_CLOSED_ARROW: 1},
                  MapTypeId: {ROADMAP: "roadmap"}}},
  document: {getElementById: (id) => id},
});
const before = new Set(Object.keys(context));
vm.runInContext(fs.readFileSync(process.argv[2], "utf8"), context);
context.initialize();
// Anything but initialize() left behind in the global scope ran from the page's data.
log.globals = Object.keys(context).filter((k) => !before.has(k) && k !== "initialize");
process.stdout.write(JSON.stringify(log));
