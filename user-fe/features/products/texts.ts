export const PRODUCT_TEXTS = {
  pickerPlaceholder: "Buscar produto por nome ou SKU...",
  keepCurrentProduct: "Manter o produto atual",
  searching: "Buscando...",
  noActiveProduct: "Nenhum produto ativo encontrado.",
  alreadyAdded: "já adicionado",
  skuSeparator: " — SKU: ",
  serialTag: " [serial]",
  requiredFieldsPrefix: "Campos obrigatórios: ",
  yes: "Sim",
  imageLabel: "Imagem",
  removePrefix: "Remover ",
  imageSaveError: "Não foi possível salvar a imagem.",
  fileTooLarge: "Máximo 5 MB.",
  uploadFailed: "Falha no upload. Tente novamente.",
  noStock: "—",
} as const;

export const PRODUCT_TYPE_LABELS = {
  product: "Produto",
  service: "Serviço",
} as const;
