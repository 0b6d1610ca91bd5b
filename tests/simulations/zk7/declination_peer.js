// Declination of the npm package "geomagnetism" with its original WMM2015
// coefficients at 2018-01-01: reads "lat lon alt_km" lines, writes degrees.
const path = require('path');
const dir = process.argv[2];
const Model = require(path.join(dir, 'lib', 'model.js'));
const model = new Model(require(path.join(dir, 'data', 'wmm-2015.json'))).getTimedModel(new Date(Date.UTC(2018, 0, 1)));
const lines = require('fs').readFileSync(0, 'utf8').trim().split('\n');
for (const line of lines) {
  const [lat, lon, alt] = line.trim().split(/\s+/).map(Number);
  process.stdout.write(model.point([lat, lon, alt]).decl.toPrecision(17) + '\n');
}
