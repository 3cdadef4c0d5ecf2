// The language of the pages: Dutch unless the address asks for English (?lang=en); the texts of
// the page from the catalogues (page_texts.js, made from texts/catalogue.*.txt at build time);
// links to the other pages in the same language; and the switch to the other language, offered
// prominently where the browser prefers English but never switching by itself.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const asked = params.get('lang');
  const lang = asked === 'en' ? 'en' : 'nl';
  const all = self.hemelkamTexts || { nl: {}, en: {} };

  function text(key) {
    const own = all[lang][key];
    return own !== undefined ? own : (all.nl[key] || '');
  }

  // An address with the language set: lang=en for English, no lang for Dutch (the default).
  function inLanguage(address, language) {
    const url = new URL(address, location.href);
    if (language === 'en') url.searchParams.set('lang', 'en'); else url.searchParams.delete('lang');
    url.search = url.searchParams.toString().replace(/=(&|$)/g, '$1');
    return url.href;
  }

  document.documentElement.lang = lang;
  function apply() {
    for (const element of document.querySelectorAll('[data-text]'))
      element.textContent = text(element.dataset.text);
    for (const element of document.querySelectorAll('[data-label]'))
      element.setAttribute('aria-label', text(element.dataset.label));
    for (const link of document.querySelectorAll('a[data-keeps-language]'))
      link.href = inLanguage(link.getAttribute('href'), lang);
    const other = document.getElementById('language');
    if (other) {
      other.href = inLanguage(location.href, lang === 'en' ? 'nl' : 'en');
      other.hreflang = lang === 'en' ? 'nl' : 'en';
      const preferred = (navigator.languages && navigator.languages[0]) || navigator.language || '';
      if (lang === 'nl' && /^en(-|$)/i.test(preferred)) other.classList.add('offered');
    }
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', apply);
  else apply();

  window.hemelkamLanguage = {
    lang: lang,
    other: lang === 'en' ? 'nl' : 'en',
    text: text,
    inLanguage: inLanguage,
    // The value of a ?lang that is neither nl nor en, for the page's one-line message.
    unknown: asked !== null && asked !== 'en' && asked !== 'nl' ? asked : null,
  };
})();
