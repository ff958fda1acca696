"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { CapturePoint, type ProductAttribute } from "@/shared/records";
import { productAttributesApi } from "../api";
import type { AttributeValueMap } from "../attribute-values";

export type ApplicableLoader = (category: string) => Promise<ProductAttribute[]>;

const loadDefinitionProperties: ApplicableLoader = (category) =>
  productAttributesApi.listApplicableAttributes(category, CapturePoint.PRODUCT_DEFINITION);

export interface CategoryProperties {
  attributes: ProductAttribute[];
  values: AttributeValueMap;
  setValue: (attributeId: string, value: string) => void;
  // Whether the list of the current category has arrived: until then a save must not send the
  // values, or an empty list would replace what the product has stored.
  loaded: boolean;
}

// The custom properties of the form's category. Each change of category loads that category's
// list and, when it arrives, clears what was typed; an answer overtaken by a later change is
// dropped, so a slow answer for the old category never replaces the new one. The category the
// form opened with keeps its saved values until the category changes for the first time.
export function useCategoryProperties(
  category: string,
  initialValues: AttributeValueMap = {},
  load: ApplicableLoader = loadDefinitionProperties,
): CategoryProperties {
  const [attributes, setAttributes] = useState<ProductAttribute[]>([]);
  const [values, setValues] = useState<AttributeValueMap>(initialValues);
  const [loadedFor, setLoadedFor] = useState<string | null>(null);
  const openedWith = useRef(category);
  const changedOnce = useRef(false);
  const latest = useRef(0);

  // Not useLatestLoad: a failed load keeps the previous list, and the typed values clear only when a new list arrives.
  useEffect(() => {
    if (category !== openedWith.current) changedOnce.current = true;
    const keepsValues = !changedOnce.current;
    const request = ++latest.current;
    if (category === "") {
      setAttributes([]);
      setLoadedFor(category);
      if (!keepsValues) setValues({});
      return;
    }
    load(category).then(
      (list) => {
        if (request !== latest.current) return;
        setAttributes(list);
        setLoadedFor(category);
        if (!keepsValues) setValues({});
      },
      // A failed load leaves the previous list.
      () => {},
    );
  }, [category, load]);

  const setValue = useCallback((attributeId: string, value: string) => setValues((current) => ({ ...current, [attributeId]: value })), []);
  return { attributes, values, setValue, loaded: loadedFor === category };
}
