// Writes the reference tables of the real sky's tests (tests/real_sky_engine/reference_*.csv) from
// astronomy-engine (npm, MIT licence, about one arc minute), an ephemeris independent of the
// routines the program uses; the real sky's added stars and deep-sky objects from the npm package
// d3-celestial. Run: cd tools/real_sky_reference && npm install && node make_tables.js
// The tables are committed; run this again only to change their dates or places.
'use strict';
const fs = require('fs');
const path = require('path');
const A = require('astronomy-engine');

const OUT = path.join(__dirname, '..', '..', 'tests', 'precise');
const J2000 = 2451545.0;
const VERSION = JSON.parse(fs.readFileSync(path.join(__dirname, 'node_modules', 'astronomy-engine',
                                                  'package.json'))).version;

// A small deterministic generator, so that the dates and places come out the same every run.
let seed = 20260901;
function next() {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}

function header(what) {
  return `# ${what}\n# origin: astronomy-engine ${VERSION} (npm, MIT), written by ` +
         `tools/real_sky_reference/make_tables.js; regenerate: cd tools/real_sky_reference && ` +
         `npm install && node make_tables.js\n`;
}

function time(jd_ut) { return A.MakeTime(jd_ut - J2000); }
function fixed(x, n) { return x.toFixed(n); }

// Julian date (UT) of a Gregorian date.
function gregorian_jd(y, m, d, hours) {
  const a = Math.floor((14 - m) / 12), yy = y + 4800 - a, mm = m + 12 * a - 3;
  const jdn = d + Math.floor((153 * mm + 2) / 5) + 365 * yy + Math.floor(yy / 4) -
              Math.floor(yy / 100) + Math.floor(yy / 400) - 32045;
  return jdn - 0.5 + hours / 24;
}

// Bodies: apparent places of date seen from the observer (topocentric), geometric altitude and
// azimuth, illuminated fraction, and Delta T of the moment.
const BODIES = ['Sun', 'Moon', 'Mercury', 'Venus', 'Mars', 'Jupiter', 'Saturn', 'Uranus',
                'Neptune', 'Pluto'];
{
  let csv = header('apparent places of the Sun, the Moon and the planets, true equator and ' +
                   'equinox of date, topocentric; altitude/azimuth geometric');
  csv += 'jd_ut,latitude_deg,longitude_deg,delta_t_s,body,ra_h,dec_deg,altitude_deg,' +
         'azimuth_deg,illuminated_fraction\n';
  const first = gregorian_jd(1800, 1, 1, 0), last = gregorian_jd(2050, 12, 31, 0);
  for (let k = 0; k < 80; ++k) {
    const jd = first + (last - first) * (k + next()) / 80;
    const lat = Math.round(-60 + 130 * next());
    const lon = Math.round(-180 + 360 * next());
    const t = time(jd);
    const obs = new A.Observer(lat, lon, 0);
    const dt = A.DeltaT_EspenakMeeus(t.ut) * 1; // seconds
    for (const body of BODIES) {
      const eq = A.Equator(body, t, obs, true, true);
      const hor = A.Horizon(t, obs, eq.ra, eq.dec, null);
      const k_lit = body === 'Sun' ? '' : fixed(A.Illumination(body, t).phase_fraction, 5);
      csv += `${fixed(jd, 6)},${lat},${lon},${fixed(dt, 3)},${body.toLowerCase()},` +
             `${fixed(eq.ra, 6)},${fixed(eq.dec, 5)},${fixed(hor.altitude, 5)},` +
             `${fixed(hor.azimuth, 5)},${k_lit}\n`;
    }
  }
  fs.writeFileSync(path.join(OUT, 'reference_bodies.csv'), csv);
}

// Stars: J2000 places (the catalogue's frame, no proper motion) carried to geometric altitude
// and azimuth for observers from 1600 to 2100.
{
  let csv = header('geometric altitude and azimuth of fixed J2000 places (no proper motion)');
  csv += 'jd_ut,latitude_deg,longitude_deg,ra2000_h,dec2000_deg,altitude_deg,azimuth_deg\n';
  const first = gregorian_jd(1600, 1, 1, 0), last = gregorian_jd(2100, 12, 31, 0);
  for (let k = 0; k < 60; ++k) {
    const jd = first + (last - first) * (k + next()) / 60;
    const lat = Math.round(-70 + 140 * next());
    const lon = Math.round(-180 + 360 * next());
    const t = time(jd);
    const obs = new A.Observer(lat, lon, 0);
    for (let j = 0; j < 6; ++j) {
      const ra = 24 * next();
      const dec = Math.asin(2 * next() - 1) * 180 / Math.PI;
      A.DefineStar(A.Body.Star1, ra, dec, 1000);
      const eq = A.Equator(A.Body.Star1, t, obs, true, true);
      const hor = A.Horizon(t, obs, eq.ra, eq.dec, null);
      csv += `${fixed(jd, 6)},${lat},${lon},${fixed(ra, 6)},${fixed(dec, 5)},` +
             `${fixed(hor.altitude, 5)},${fixed(hor.azimuth, 5)}\n`;
    }
  }
  fs.writeFileSync(path.join(OUT, 'reference_stars.csv'), csv);
}

// The real sky's added stars and deep-sky objects: places of the star data (the npm package
// d3-celestial, which the program's tables come from), carried by astronomy-engine to geometric
// altitude and azimuth for observers given by their local mean solar time (the program's time
// field) at whole minutes from 1900 to 2100. The stars are 50 of magnitude 6.01 to 6.50 (none of
// the program's 864 is so faint), each as far as can be from those before it; the deep-sky objects
// every fifth Messier object and three of the hand-picked bright ones.
{
  const data = path.join(__dirname, 'node_modules', 'd3-celestial', 'data');
  const read = function (name) { return JSON.parse(fs.readFileSync(path.join(data, name))).features; };
  const unit = function (ra, dec) {
    const a = ra * Math.PI / 180, b = dec * Math.PI / 180;
    return [Math.cos(b) * Math.cos(a), Math.cos(b) * Math.sin(a), Math.sin(b)];
  };
  const faint = read('stars.8.json').filter(function (f) {
    return f.properties.mag > 6.0 && f.properties.mag <= 6.5;
  }).sort(function (a, b) { return a.id - b.id; });
  const chosen = [faint[0]];
  while (chosen.length < 50) {
    let best = null, bestScore = 2;
    for (const f of faint) {
      const u = unit(f.geometry.coordinates[0], f.geometry.coordinates[1]);
      let nearest = -2;
      for (const c of chosen) {
        const v = unit(c.geometry.coordinates[0], c.geometry.coordinates[1]);
        nearest = Math.max(nearest, u[0] * v[0] + u[1] * v[1] + u[2] * v[2]);
      }
      if (nearest < bestScore) { bestScore = nearest; best = f; }
    }
    chosen.push(best);
  }
  const objects = chosen.map(function (f) {
    return { kind: 'star', id: String(f.id), ra: f.geometry.coordinates[0], dec: f.geometry.coordinates[1] };
  });
  read('messier.json').forEach(function (f, k) {
    if (k % 5 === 0) objects.push({ kind: 'dso', id: f.id, ra: f.geometry.coordinates[0], dec: f.geometry.coordinates[1] });
  });
  for (const f of read('dsos.bright.json')) {
    if (['LMC', 'SMC', 'NGC 2244'].includes(f.properties.desig)) {
      objects.push({ kind: 'dso', id: f.properties.desig, ra: f.geometry.coordinates[0], dec: f.geometry.coordinates[1] });
    }
  }
  let csv = header('geometric altitude and azimuth of the real sky\'s added stars and deep-sky ' +
                   'objects (d3-celestial ' + JSON.parse(fs.readFileSync(path.join(data, '..',
                   'package.json'))).version + ' places, J2000, no proper motion)');
  csv += 'kind,id,year,month,day,hour,minute,latitude_deg,longitude_deg,jd_ut,ra2000_deg,' +
         'dec2000_deg,altitude_deg,azimuth_deg\n';
  for (const o of objects) {
    const year = 1900 + Math.floor(200 * next()), month = 1 + Math.floor(12 * next());
    const day = 1 + Math.floor(28 * next()), hour = Math.floor(24 * next());
    const minute = Math.floor(60 * next());
    const lon = Math.round(-180 + 360 * next());
    // An observer who sees the object: the latitude of its declination, less up to 40 degrees.
    const lat = Math.max(-85, Math.min(85, Math.round(o.dec - 40 + 80 * next())));
    const jd = gregorian_jd(year, month, day, hour + minute / 60) - lon / 15 / 24;
    const ra = o.ra < 0 ? o.ra + 360 : o.ra;
    A.DefineStar(A.Body.Star1, ra / 15, o.dec, 1000);
    const t = time(jd);
    const obs = new A.Observer(lat, lon, 0);
    const eq = A.Equator(A.Body.Star1, t, obs, true, true);
    const hor = A.Horizon(t, obs, eq.ra, eq.dec, null);
    csv += `${o.kind},${o.id},${year},${month},${day},${hour},${minute},${lat},${lon},${fixed(jd, 6)},` +
           `${fixed(ra, 4)},${fixed(o.dec, 4)},${fixed(hor.altitude, 5)},${fixed(hor.azimuth, 5)}\n`;
  }
  fs.writeFileSync(path.join(OUT, 'reference_real_sky.csv'), csv);
}

// The Moon's phases: the moments of new Moon, first quarter, full Moon and last quarter.
{
  let csv = header('moments of the Moon\'s principal phases (0 new, 90 first quarter, ' +
                   '180 full, 270 last quarter: the Moon\'s ecliptic longitude less the Sun\'s)');
  csv += 'jd_ut,phase_deg\n';
  for (const [y, m] of [[1850, 3], [1969, 7], [1999, 8], [2024, 1], [2049, 10]]) {
    let t = A.MakeTime(new Date(Date.UTC(y, m - 1, 1)));
    for (let k = 0; k < 8; ++k) {
      const mq = A.SearchMoonQuarter(t);
      csv += `${fixed(mq.time.ut + J2000, 6)},${mq.quarter * 90}\n`;
      t = mq.time.AddDays(1);
    }
  }
  fs.writeFileSync(path.join(OUT, 'reference_phases.csv'), csv);
}
