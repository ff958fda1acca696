import type { UseFormReturn } from "react-hook-form";
import type { AnyControl } from "@/ui";
import type { ProductFormValues } from "../form-rules";

// What every card of the two product forms reads: the one form and which of the two it is.
export interface ProductFormCardProps {
  form: UseFormReturn<ProductFormValues>;
  mode: "create" | "edit";
  idPrefix: string;
}

// The kit's money and quantity fields take any form's control; React Hook Form's typing of the
// form-level validator makes a typed control not assignable to it, though the field never uses it.
export const controlOf = (form: UseFormReturn<ProductFormValues>): AnyControl => form.control as unknown as AnyControl;
