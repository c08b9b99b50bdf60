// Modules without types of their own: two of zxcvbn 4.4.2, and the word list web/build.mjs puts in.
declare module 'zxcvbn/lib/matching' {
  export interface Match {
    pattern: 'dictionary' | 'spatial' | 'repeat' | 'sequence' | 'regex' | 'date';
    i: number; // first UTF-16 unit of the token
    j: number; // last one
    token: string;
  }
  const matching: {
    set_user_input_dictionary(words: string[]): void;
    omnimatch(password: string): Match[];
  };
  export default matching;
}

declare module 'zxcvbn/lib/scoring' {
  import type { Match } from 'zxcvbn/lib/matching';
  type Guesses = (match: Match) => number;
  const scoring: {
    dictionary_guesses: Guesses;
    spatial_guesses: Guesses;
    repeat_guesses: Guesses;
    sequence_guesses: Guesses;
    regex_guesses: Guesses;
    date_guesses: Guesses;
  };
  export default scoring;
}

// The EFF large word list: 7,776 words joined by single blanks.
declare module 'haw:eff-wordlist' {
  const words: string;
  export default words;
}

// The page's texts by name, in English and each language of the editor's catalogues.
declare module 'haw:texts' {
  const texts: Record<'en' | 'de' | 'fr' | 'es' | 'pt_BR', Record<string, string>>;
  export default texts;
}
